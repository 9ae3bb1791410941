#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/MainQueue.hpp"

namespace engine::system {

// Which button closed an alert. Dismissed: closed without a choice.
enum class AlertAnswer { Dismissed = 0, First = 1, Second = 2 };

struct Alert {
    std::string title;
    std::string message;
    std::string firstLabel;
    std::string secondLabel;
};

// Puts an alert in front of the player. The desktop backend is an in-game
// modal overlay (it lives with the display layer); the harness uses
// ScriptedAlertBackend.
class AlertBackend {
public:
    virtual ~AlertBackend() = default;
    // Shows the alert; the backend calls `answer` once when it is closed, at any
    // later time or even inside show(). Only one alert is shown at a time.
    virtual void show(const Alert& alert, std::function<void(AlertAnswer)> answer) = 0;
    // Takes the showing alert away without an answer (its service is going).
    virtual void close() {}
};

// Two-button alerts whose answers arrive between frames. Alerts asked for while
// one is showing wait in line and show, in order, once the earlier one has
// been answered.
class AlertService {
public:
    // The queue must outlive the service.
    AlertService(MainQueue& queue, std::shared_ptr<AlertBackend> backend);
    ~AlertService();
    AlertService(const AlertService&) = delete;
    AlertService& operator=(const AlertService&) = delete;

    // `onAnswer` runs on the main queue after the alert closes. With a receiver
    // it runs only while the receiver lives; without one (the default) it always runs.
    void show(Alert alert, std::function<void(AlertAnswer)> onAnswer, std::weak_ptr<const void> receiver = {});
    bool showing() const { return current_.has_value(); }
    std::size_t waiting() const { return waiting_.size(); }
    // Replaces the backend; an alert already showing stays with the old one,
    // alerts waiting for a backend show on the new one at once.
    void setBackend(std::shared_ptr<AlertBackend> backend);
    // nullptr until a backend is set; alerts wait in line meanwhile.
    AlertBackend* backend() { return backend_.get(); }

private:
    struct Pending {
        Alert alert;
        std::function<void(AlertAnswer)> onAnswer;
        std::weak_ptr<const void> receiver;
        bool hasReceiver = false;
    };
    void showNext();

    MainQueue& queue_;
    std::shared_ptr<AlertBackend> backend_;
    std::optional<Pending> current_;
    std::deque<Pending> waiting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::uint64_t serial_ = 0;
};

// Harness double: records each alert shown and answers from a script. An
// alert shown with answers scripted takes the first at once; otherwise it stays
// open until the test calls answer().
class ScriptedAlertBackend final : public AlertBackend {
public:
    void show(const Alert& alert, std::function<void(AlertAnswer)> answer) override;
    void close() override { answer_ = nullptr; }

    void script(AlertAnswer a) { script_.push_back(a); }
    // Answers the alert showing now; false when none is showing.
    bool answer(AlertAnswer a);
    bool showing() const { return static_cast<bool>(answer_); }
    const std::vector<Alert>& shown() const { return shown_; }

private:
    std::vector<Alert> shown_;
    std::deque<AlertAnswer> script_;
    std::function<void(AlertAnswer)> answer_;
};

}  // namespace engine::system
