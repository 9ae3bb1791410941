#pragma once
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine::tween {

// A deferred call for tweens, sequences and delayed calls. A callback with a
// receiver holds it weakly: once the receiver is gone the callback does nothing,
// so a tween that outlives a step never calls into a destroyed step. A callback
// made from a member function also remembers which function it calls, so the
// delayed calls to that function of that receiver can be killed
// (TweenManager::killDelayedCallsTo).
//
//   Callback([] { ... })                                   no receiver: always runs
//   Callback(weak_from_this(), [](Step& s) { s.next(); })  runs while the step lives
//   Callback(shared_from_this(), &Step::showHint, 2)      member function with arguments
class Callback {
public:
    Callback() = default;

    // A call without a receiver.
    template <class F>
        requires(std::is_invocable_v<std::decay_t<F>&> && !std::is_same_v<std::decay_t<F>, Callback>)
    Callback(F&& fn) : fn_(std::forward<F>(fn)) {}  // NOLINT: implicit, so a lambda can be passed as is

    // A call on a receiver held weakly: fn(T&) or fn() runs only while the
    // receiver lives.
    template <class T, class F>
        requires(!std::is_member_pointer_v<std::decay_t<F>> &&
                 (std::is_invocable_v<std::decay_t<F>&, T&> || std::is_invocable_v<std::decay_t<F>&>))
    Callback(const std::weak_ptr<T>& receiver, F&& fn) : receiver_(receiver), hasReceiver_(true) {
        std::weak_ptr<T> weak = receiver;
        fn_ = [weak, f = std::forward<F>(fn)]() mutable {
            if (auto r = weak.lock()) {
                if constexpr (std::is_invocable_v<std::decay_t<F>&, T&>) f(*r);
                else f();
            }
        };
    }
    template <class T, class F>
        requires(!std::is_member_pointer_v<std::decay_t<F>> &&
                 (std::is_invocable_v<std::decay_t<F>&, T&> || std::is_invocable_v<std::decay_t<F>&>))
    Callback(const std::shared_ptr<T>& receiver, F&& fn) : Callback(std::weak_ptr<T>(receiver), std::forward<F>(fn)) {}

    // A member function of a receiver held weakly, with the arguments to pass.
    template <class T, class C, class M, class... A>
        requires(std::is_base_of_v<C, T> && std::is_member_function_pointer_v<M C::*>)
    Callback(const std::weak_ptr<T>& receiver, M C::*method, A&&... args)
        : receiver_(receiver), hasReceiver_(true), method_(method), sameMethod_(&sameAs<M C::*>) {
        std::weak_ptr<T> weak = receiver;
        fn_ = [weak, method, ... a = std::forward<A>(args)]() mutable {
            if (auto r = weak.lock()) ((*r).*method)(a...);
        };
    }
    template <class T, class C, class M, class... A>
        requires(std::is_base_of_v<C, T> && std::is_member_function_pointer_v<M C::*>)
    Callback(const std::shared_ptr<T>& receiver, M C::*method, A&&... args)
        : Callback(std::weak_ptr<T>(receiver), method, std::forward<A>(args)...) {}

    // Runs the call unless its receiver is gone. Safe to call on an empty callback.
    void operator()() const {
        if (fn_ && !expired()) fn_();
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    // True when the callback had a receiver and the receiver is gone.
    bool expired() const { return hasReceiver_ && receiver_.expired(); }
    bool hasReceiver() const { return hasReceiver_; }

    // True when the receiver is the object that `owner` points to (any base or
    // derived pointer to it); false for a callback without a receiver.
    template <class T>
    bool ownedBy(const std::shared_ptr<T>& owner) const {
        return owner && hasReceiver_ && sameOwner(receiver_, std::weak_ptr<const void>(owner));
    }
    template <class T>
    bool ownedBy(const std::weak_ptr<T>& owner) const {
        return hasReceiver_ && !owner.expired() && sameOwner(receiver_, std::weak_ptr<const void>(owner));
    }

    // True when this calls `method` on the receiver `owner`.
    template <class T, class C, class M>
    bool calls(const std::shared_ptr<T>& owner, M C::*method) const {
        if (!ownedBy(owner) || !sameMethod_) return false;
        return sameMethod_(method_, std::any(method));
    }

private:
    static bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    }
    template <class P>
    static bool sameAs(const std::any& a, const std::any& b) {
        const P* pa = std::any_cast<P>(&a);
        const P* pb = std::any_cast<P>(&b);
        return pa && pb && *pa == *pb;
    }

    std::function<void()> fn_;
    std::weak_ptr<const void> receiver_;
    bool hasReceiver_ = false;
    std::any method_;
    bool (*sameMethod_)(const std::any&, const std::any&) = nullptr;
};

}  // namespace engine::tween
