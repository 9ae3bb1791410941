#pragma once
#include <algorithm>
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/ui/tasks/DishTable.hpp"
#include "game/vo/DishData.hpp"

namespace engine {
class Library;
}

namespace game {

class BookView;
class Customer;

// The restaurant hall, the game's screen where every customer comes and every
// dish is served. Children placed in the clip:
//
//   door          frame 1 closed, 2 a customer waits (its first child is a
//                 running animation), 3 open; takes taps only on frame 2
//   customerView  the customer holder, driven by the Customer controller
//   bookView      the recipe book (BookView)
//   disk          the plate: "content" (the dish on its row's plate frame,
//                 EMPTY_PLATE nothing), "disk" (the plate art on the same
//                 frames) and
//                 "maskView" (the eating wipe: frame 1 the whole dish, frames 2
//                 to its last the wipe)
//   moneyView     the money reward, taken by a press while it shows
//   teXiao        the sparkle around the money
//   selectReceip  the test recipe list, hidden for good
//
// Road of one customer: start() puts it behind the door; a door tap opens the
// door and WALK_IN_DELAY later the customer walks in; at its order frame the book
// opens; the recipe choice leaves through the application root. When the dish
// is cooked the game calls prepareShangCai() (the plate shows the dish from
// GameData) and, after its transition, shangCai(): the wipe plays, the
// customer reacts to the mustard flag, else the chili flag, else happily, and
// leaves; the money grows in with the rating prompt. The next customer comes
// once the money is pressed and the customer has left, in either order.
//
// Layering: from the door tap until the recipe is chosen the customer lies
// above everything of the hall, so its speech bubbles pass over the book on
// the shelf and the order stays readable over the open book; while the book
// lies open over it, its figure (the animal's child "art": body and name tag)
// fades out with the book's opening and only the bubble stays. From the
// serving on the customer stands behind the table and the plate again, so
// the dish shows in front of it; its name tag sits on its chest, above the
// table line and the dish.
class Hall : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "Hall";
    // The frame of the plate's dish and art that shows an empty plate.
    static constexpr int EMPTY_PLATE = 11;
    static_assert(std::none_of(DishData::ROWS.begin(), DishData::ROWS.end(),
                               [](const DishRow& r) { return r.plateFrame == EMPTY_PLATE; }),
                  "a dish's plateFrame is the empty plate's: the plates' empty frame moves after the last dish");
    // Seconds from the door tap to the walk-in.
    static constexpr double WALK_IN_DELAY = 0.8;
    // Seconds of the money's growing in.
    static constexpr double MONEY_GROW_SEC = 0.5;
    // The room the hall's art is drawn for. The hall shows nothing outside
    // it, so a customer who walks out through the right wall never stands in
    // the letterbox band of a wide screen.
    static constexpr engine::Rect ROOM{0, 0, 1920, 1080};
    // Seconds of the book's opening (its frames 2 to the open frame at 24 per
    // second).
    static constexpr double BOOK_OPENING_SEC = 18.0 / 24.0;
    // Seconds over which the customer's figure fades out as the book starts
    // to open: the figure stands above the book (so that its bubbles do), and
    // is gone before the growing cover first reaches it at the table, four
    // frames into the opening, so the cover never shows it through.
    static constexpr double FIGURE_AWAY_SEC = 4.0 / 24.0;

    static void bind(engine::Library& library);
    // Binds every class of the hall's clips: the hall, the book and its pages,
    // the recipe picture, the scenery props, the animal clips and the language
    // captions (every symbol named "CAP_..."). Call it after loading the
    // library (the caption binding lists what is loaded).
    static void bindClips(engine::Library& library);

    // Brings the next customer to the door: the kind comes from the back of
    // GameData::customerIdxs, or at random once that is empty.
    void start();
    // Ends the customer controller's pending tweens and calls (recipe change).
    void destroy();
    // The customer shows its first frame again (recipe change).
    void prepare4Task();
    // The customer waits and the plate shows the dish of GameData::foodIdx, as
    // its DishTable row says, with the results the dish left in GameData; a
    // food id without a row leaves the plate empty (traced).
    void prepareShangCai();
    // Starts the eating: the wipe masks the dish and plays; its last frame
    // brings the reaction. Leaving the stage stops the wipe for good.
    void shangCai();
    // Shows the money (grows in over MONEY_GROW_SEC) and the sparkle, and
    // asks for the rating prompt.
    void showRewards();

    const std::shared_ptr<Customer>& customer() const { return customer_; }
    bool isRewardPicked() const { return isRewardPicked_; }
    bool isCustomerGone() const { return isCustomerGone_; }
    // The wipe is playing and being watched.
    bool isEating() const { return eating_; }
    // The current customer's figure, null when its clip has none.
    std::shared_ptr<engine::DisplayObject> customerFigure() const;

    void onCreated() override;

private:
    void onCustomerEvent(engine::Event& e);
    void onDoorTap(engine::PointerEvent& e);
    void onMoneyPress(engine::PointerEvent& e);
    void onWipeFrame(engine::Event& e);
    void stopWatchingWipe();
    void eatComplete();
    // Sets the dish's children from the results in GameData, as its row says.
    void fillPlate(const DishTable::Row& row);
    void nextCustomerIfDone();
    // Fades the customer's figure out behind the opening book, or shows it
    // again at once.
    void figureBehindBook(bool behind);
    // The customer above every other part of the hall, or back in its place
    // just below the table.
    void customerInFront(bool front);

    std::shared_ptr<engine::MovieClip> door_, customerView_, disk_, content_, plateArt_, maskView_, moneyView_,
        teXiao_;
    std::shared_ptr<engine::DisplayObject> selectReceip_, table_;
    std::shared_ptr<BookView> bookView_;
    std::shared_ptr<Customer> customer_;
    bool isRewardPicked_ = false;
    bool isCustomerGone_ = false;
    bool eating_ = false;
    int wipeLastSeen_ = 0;
};

}  // namespace game
