#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/MovieClip.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "game/vo/Constant.hpp"
#include "game/vo/DishData.hpp"

namespace game {

// The waiter: a controller over a waiter clip that it is given, whose frame
// labels are "stand", "talk", "listen", "openMouth", "eat" and "shangCai"
// (the serving run, at whose end the clip sends "ShangCaiComplete").
//
// It tells what has happened as ExEvent "RabbitEvent" dispatched on itself
// (not bubbling) with "action":
//   "askComplete"       the question to the customer has been asked
//   "confirmComplete"   the order has been confirmed
//   "ShangCaiComplete"  the clip's serving run has ended
//
// Voices are ordinary requests of the sound manager (they wait their turn):
// the question "sd_rabbit_ask<kind>" for GameData::customerIdx, the
// confirmation "sd_rabbit_confirm_<food>" for food ids above
// PER_CUSTOMER_DISHES, else "sd_rabbit_confirm_<kind><food>", and at serving
// "sd_food_completed1" or "sd_food_completed2" with equal chance.
//
// Ownership: the controller listens on the clip weakly and its voice
// completions hold it weakly; it keeps the clip. destroy() stands the waiter
// still and ends every pending report; it is idempotent.
class Rabbit : public engine::EventDispatcher {
    struct Key {};

public:
    static constexpr const char* RABBIT_EVENT = "RabbitEvent";
    static constexpr const char* ASK_COMPLETE = "askComplete";
    static constexpr const char* CONFIRM_COMPLETE = "confirmComplete";
    static constexpr const char* SHANG_CAI_COMPLETE = "ShangCaiComplete";
    // The food ids 1 to this have a confirmation voice per customer; later
    // dishes have one for every customer.
    static constexpr int PER_CUSTOMER_DISHES = 6;

    // Puts the clip on "stand" and listens on it for "ShangCaiComplete".
    static std::shared_ptr<Rabbit> create(std::shared_ptr<engine::MovieClip> clip);
    Rabbit(Key, std::shared_ptr<engine::MovieClip> clip);

    // Each shows its label, stopped.
    void talk();
    void stand();
    void listen();
    void openMouth();
    void eat();
    // Tests of the current label.
    bool isStand() const;
    bool isOpenMouth() const;
    bool isEat() const;

    // "talk" and the question voice; at its end "listen" and "askComplete".
    void ask4Order();
    // "talk" and the confirmation voice; at its end "stand" and "confirmComplete".
    void confirmOrder();
    // Frame 1, then "shangCai", stopped.
    void prepareShangCai();
    // One of the two serving voices, and the clip plays from "shangCai".
    void shangCai();
    // stand(); then no report is sent any more and the clip is no longer
    // listened to. Idempotent.
    void destroy();

    // The voice ids for a customer kind and a food id.
    static std::string askVoice(int customerIdx);
    static std::string confirmVoice(int customerIdx, int foodIdx);
    // The number that ends a confirmation voice's id: the food id above
    // PER_CUSTOMER_DISHES, else the customer kind's digit then the food's.
    static constexpr int confirmVoiceNumber(int customerIdx, int foodIdx) {
        return foodIdx > PER_CUSTOMER_DISHES ? foodIdx : customerIdx * 10 + foodIdx;
    }

    const std::shared_ptr<engine::MovieClip>& clip() const { return clip_; }
    bool isDestroyed() const { return destroyed_; }

private:
    void show(std::string_view label);
    bool labelIs(std::string_view label) const;
    void onAskDone();
    void onConfirmDone();
    void onClipShangCaiComplete(engine::Event& e);
    void report(std::string_view action);

    std::shared_ptr<engine::MovieClip> clip_;
    bool destroyed_ = false;
};

// No two dishes share a confirmation voice, whichever customers order them:
// a later food id must not spell one customer's per-customer voice.
namespace rabbit_checks {
constexpr bool confirmationVoicesAreDistinct() {
    for (const DishRow& a : DishData::ROWS)
        for (const DishRow& b : DishData::ROWS)
            for (int c1 = 1; c1 <= Constant::PET_ZHANG_YU; ++c1)
                for (int c2 = 1; c2 <= Constant::PET_ZHANG_YU; ++c2)
                    if (a.foodId != b.foodId &&
                        Rabbit::confirmVoiceNumber(c1, a.foodId) == Rabbit::confirmVoiceNumber(c2, b.foodId))
                        return false;
    return true;
}
}  // namespace rabbit_checks
static_assert(rabbit_checks::confirmationVoicesAreDistinct(),
              "the waiter's confirmation voice of a food id is another dish's (Rabbit::confirmVoiceNumber)");

}  // namespace game
