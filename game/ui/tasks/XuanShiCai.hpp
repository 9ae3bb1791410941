#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Geometry.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/events/PointerEvent.hpp"
#include "game/vo/DishData.hpp"
#include "game/vo/IngredientIds.hpp"

namespace engine {
class Library;
}

namespace game {

// The ingredient finding before each dish: six cards ("op1".."op6", frames
// by ingredient id) and three outlines ("s1".."s3", the same frames) on a
// screen whose own space is the design space. The player drags each of the
// dish's ingredients (its DishData row) onto its outline: a card dropped
// nearer than SNAP_DISTANCE to the outline of its ingredient snaps in with
// stars and praise; a wrong card is refused with "sd_wrong"; a card not
// placed flies home and gets its layer back. After the last card the last
// praise voice plays, then the "talk" animation plays once, and
// COMPLETE_DELAY after the voice's end the screen dispatches Event::COMPLETE
// (not bubbling), once per search.
//
// Drag: a press on a card takes it (a press on another card takes the drag
// over; the first stays where it was last moved); each move of the pressing
// pointer hangs the card moveOffset above it; a release of any pointer ends
// the drag and judges the drop.
//
// Built once per game and reused: startFor(dish) prepares a search with input
// off, start() switches input on.
class XuanShiCai : public engine::MovieClip, public IngredientIds {
public:
    static constexpr const char* SYMBOL = "XuanShiCai";


    static constexpr int CARDS = 6;
    static constexpr int INGREDIENTS = DishData::INGREDIENTS;
    // Only ids up to this one are ever shown as distractors.
    static constexpr int LAST_DISTRACTOR = 15;
    // A card hangs this far above the pointer.
    static constexpr engine::Point moveOffset = {0, 100};
    // A right card snaps in when nearer to its outline than this.
    static constexpr double SNAP_DISTANCE = 150;
    // Seconds from the last praise voice's end to the completion.
    static constexpr double COMPLETE_DELAY = 1.0;

    using Recipe = DishData::Recipe;

    static void bind(engine::Library& library);

    // The ingredients of the dish with that food string id (its DishData
    // row); null for an unknown id.
    static const Recipe* receips(std::string_view foodId);

    // Prepares a search for the dish: fresh cards and outlines, every card at
    // home and pressable again, "talk" on frame 1; input stays off. An unknown
    // id is traced and leaves the screen without a search.
    void startFor(std::string_view foodId);
    // Switches the screen's pointer input on.
    void start();
    // Ends a running drag without judging it and kills the screen's tweens and
    // delayed calls. Idempotent; startFor() makes the screen usable again.
    void destroy();

    // The outlines' order of this search.
    const Recipe& rigthOption() const { return rigthOption_; }
    int count() const { return count_; }
    const std::shared_ptr<engine::MovieClip>& dragedItem() const { return dragedItem_; }
    int touchId() const { return touchId_; }
    const std::array<std::shared_ptr<engine::MovieClip>, CARDS>& cards() const { return cards_; }
    const std::array<std::shared_ptr<engine::MovieClip>, INGREDIENTS>& outlines() const { return outlines_; }
    // Where card i (0-based) rests and its layer among the screen's children.
    engine::Point homeOf(int i) const { return homes_[static_cast<std::size_t>(i)].pos; }
    int homeLayerOf(int i) const { return homes_[static_cast<std::size_t>(i)].layer; }

    void onCreated() override;

private:
    struct Home {
        engine::Point pos;
        int layer = 0;
    };

    void setInput(bool on);
    void onCardPress(engine::PointerEvent& e);
    void onStageMove(engine::PointerEvent& e);
    void onStageRelease(engine::PointerEvent& e);
    void onRemovedFromStage(engine::Event& e);
    void listenStage();
    void unlistenStage();
    void judge(const std::shared_ptr<engine::MovieClip>& card);
    void place(const std::shared_ptr<engine::MovieClip>& card, const std::shared_ptr<engine::MovieClip>& outline);
    void flyHome(const std::shared_ptr<engine::MovieClip>& card);
    void onLastPraiseEnd(int search);
    void complete();
    int cardIndex(const engine::MovieClip* card) const;
    template <class T>
    void shuffle(std::vector<T>& list);

    std::array<std::shared_ptr<engine::MovieClip>, CARDS> cards_{};
    std::array<std::shared_ptr<engine::MovieClip>, INGREDIENTS> outlines_{};
    std::array<Home, CARDS> homes_{};
    std::shared_ptr<engine::MovieClip> talk_, wrong_;
    Recipe rigthOption_{};
    Recipe recipe_{};
    bool hasSearch_ = false;
    int count_ = 0;
    bool completed_ = false;
    // Counts searches, so a late voice end of an earlier search does nothing.
    int search_ = 0;
    std::shared_ptr<engine::MovieClip> dragedItem_;
    int touchId_ = -1;
    std::weak_ptr<engine::DisplayObject> stage_;
};

}  // namespace game
