#pragma once
#include <memory>
#include <string_view>

#include "engine/display/MovieClip.hpp"
#include "engine/events/EventDispatcher.hpp"

namespace game {

// The customer at the hall's table. It drives the holder clip (frames 1..5, one
// per customer kind, the animal clip as the first child of each frame): shows
// the right animal, moves it to the labels the hall asks for, hears the
// animal's "CustomerEvent" reports rising through the holder, picks the happy
// or the angry exit, and tells the hall, as ExEvent "CustomerEvent" dispatched
// on itself (not bubbling) with "action":
//
//   "prepare4order"  the animal has reached its order frame
//   "showReward"     a reaction has ended and the exit has started
//   "LeaveComplete"  the exit has ended
//
// The holder never takes pointer input, nor does anything inside it. The
// controller listens on the holder weakly; the holder does not own it.
class Customer : public engine::EventDispatcher {
    struct Key {};

public:
    static constexpr const char* CUSTOMER_EVENT = "CustomerEvent";
    static constexpr const char* PREPARE_4_ORDER = "prepare4order";
    static constexpr const char* SHOW_REWARD = "showReward";
    static constexpr const char* LEAVE_COMPLETE = "LeaveComplete";

    // Stops the holder and makes it fully transparent, stops its first child,
    // switches its input off and listens on it.
    static std::shared_ptr<Customer> create(std::shared_ptr<engine::MovieClip> view);
    Customer(Key, std::shared_ptr<engine::MovieClip> view);

    // setCustomer(n); used when a customer is brought to the door.
    void start(int n);
    // The holder shows frame n; its first child there becomes the current
    // animal, shown stopped on frame 1; the holder is opaque and takes no
    // input; GameData::customerIdx = n.
    void setCustomer(int n);
    // The holder shows and the animal plays from "walk".
    void customerIn();
    // "wait", stopped.
    void wait();
    // "eat", stopped, and "FX_EAT" once, at once.
    void eat();
    // "wait", stopped.
    void eatComplete();
    // Plays from the reaction label ("happy", "lajiao" or "jieme").
    void showEatEffect(std::string_view label);
    // Kills every tween of the holder and every pending delayed call whose
    // receiver is this controller (the walk-in after the door). The controller
    // keeps serving afterwards. Idempotent.
    void destroy();

    const std::shared_ptr<engine::MovieClip>& view() const { return view_; }
    // The animal currently shown (null when the holder's frame has no clip).
    const std::shared_ptr<engine::MovieClip>& customer() const { return customer_; }
    int customerIdx() const { return customerIdx_; }

private:
    void onCustomerEvent(engine::Event& e);
    void send(const char* action);
    // The holder's first child on its current frame, as a clip.
    void takeAnimal();

    std::shared_ptr<engine::MovieClip> view_;
    std::shared_ptr<engine::MovieClip> customer_;
    int customerIdx_ = 0;
};

}  // namespace game
