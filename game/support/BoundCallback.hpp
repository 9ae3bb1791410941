#pragma once
#include <concepts>
#include <functional>
#include <memory>

namespace game {

// A call-back bound to its receiver, which is held weakly: when the call-back
// is run after the receiver is gone, nothing happens. While it runs, the
// receiver is kept alive, so the call may drop the receiver's last owner.
//
//   BoundCallback<> a(&Task::onDone, task);                      // member function
//   BoundCallback<int> b(task, [](Task& t, int n) { t.add(n); }); // fn(Receiver&, Args...)
//
// The function object must not own its receiver (capture no shared_ptr to it).
template <class... Args>
class BoundCallback {
public:
    BoundCallback() = default;
    // A member function of the receiver's class or of one of its bases.
    template <class R, class T>
        requires std::derived_from<T, R>
    BoundCallback(void (R::*method)(Args...), const std::shared_ptr<T>& receiver)
        : receiver_(receiver), call_([method](void* r, Args... args) { (static_cast<T*>(r)->*method)(args...); }) {}
    template <class T, class F>
        requires std::invocable<F&, T&, Args...>
    BoundCallback(const std::shared_ptr<T>& receiver, F fn)
        : receiver_(receiver),
          call_([f = std::move(fn)](void* r, Args... args) mutable { f(*static_cast<T*>(r), args...); }) {}

    // A function was given (its receiver may be gone since).
    explicit operator bool() const { return static_cast<bool>(call_); }

    void operator()(Args... args) const {
        if (!call_) return;
        std::shared_ptr<void> receiver = receiver_.lock();
        if (!receiver) return;
        call_(receiver.get(), args...);
    }

private:
    std::weak_ptr<void> receiver_;
    std::function<void(void*, Args...)> call_;
};

}  // namespace game
