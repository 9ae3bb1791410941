/*
 * Shows one alert at a time and brings its answer back through the main queue. show() puts each
 * request in line, and showNext() moves the front one to current_ when none is showing and a
 * backend is set. The posted answer clears current_, calls the caller and shows the next. alive_
 * and serial_ tie an answer to a living service and to its own alert, so late or repeated answers
 * are dropped.
 */
#include "engine/system/Alert.hpp"

namespace engine::system {
namespace {
// Compares ownership because expired() is also true for a receiver that has died, whose answer
// must be dropped, not delivered.
bool isEmpty(const std::weak_ptr<const void>& w) {
    std::weak_ptr<const void> none;
    return !w.owner_before(none) && !none.owner_before(w);
}
}  // namespace

AlertService::AlertService(MainQueue& queue, std::shared_ptr<AlertBackend> backend)
    : queue_(queue), backend_(std::move(backend)) {}

AlertService::~AlertService() {
    *alive_ = false;
    if (current_ && backend_) backend_->close();
}

void AlertService::show(Alert alert, std::function<void(AlertAnswer)> onAnswer, std::weak_ptr<const void> receiver) {
    Pending p{std::move(alert), std::move(onAnswer), receiver, !isEmpty(receiver)};
    waiting_.push_back(std::move(p));
    if (!current_) showNext();
}

void AlertService::setBackend(std::shared_ptr<AlertBackend> backend) {
    backend_ = std::move(backend);
    if (!current_) showNext();
}

void AlertService::showNext() {
    if (current_ || waiting_.empty() || !backend_) return;
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    const std::uint64_t serial = ++serial_;
    std::weak_ptr<bool> alive = alive_;
    auto backend = backend_;
    // `this` is used only after `alive` shows the service still exists.
    backend->show(current_->alert, [this, q = &queue_, alive, serial](AlertAnswer a) {
        // However the backend answers, the answer reaches the caller between frames.
        q->post([this, alive, serial, a] {
            auto ok = alive.lock();
            if (!ok || !*ok || !current_ || serial != serial_) return;
            Pending done = std::move(*current_);
            // Cleared before onAnswer runs, so a show() made inside it can put up the next alert;
            // showNext() below then returns at once.
            current_.reset();
            if (done.onAnswer) {
                auto keep = done.receiver.lock();
                if (!done.hasReceiver || keep) done.onAnswer(a);
            }
            showNext();
        });
    });
}

void ScriptedAlertBackend::show(const Alert& alert, std::function<void(AlertAnswer)> answer) {
    shown_.push_back(alert);
    answer_ = std::move(answer);
    if (!script_.empty()) {
        AlertAnswer a = script_.front();
        script_.pop_front();
        this->answer(a);
    }
}

bool ScriptedAlertBackend::answer(AlertAnswer a) {
    if (!answer_) return false;
    // Moved out before the call, so an answer_ stored by a show() during f is not wiped.
    auto f = std::move(answer_);
    answer_ = nullptr;
    f(a);
    return true;
}

}  // namespace engine::system
