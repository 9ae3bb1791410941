#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/MainQueue.hpp"
#include "engine/system/WeakListeners.hpp"

namespace engine::system {

// An argument or result of a native extension call: null, Boolean, whole
// number, number, text or a JSON value. Each constructor picks one kind, so a
// text literal never becomes a Boolean and 5 never becomes 5.0.
class ExtensionValue {
public:
    enum class Kind { Null, Bool, Int, Double, String, Json };

    ExtensionValue() = default;
    ExtensionValue(std::nullptr_t) {}
    ExtensionValue(bool b) : v_(b) {}
    ExtensionValue(int i) : v_(static_cast<std::int64_t>(i)) {}
    ExtensionValue(std::int64_t i) : v_(i) {}
    ExtensionValue(double d) : v_(d) {}
    ExtensionValue(const char* s) : v_(std::string(s ? s : "")) {}
    ExtensionValue(std::string s) : v_(std::move(s)) {}
    ExtensionValue(std::string_view s) : v_(std::string(s)) {}
    static ExtensionValue json(nlohmann::json j);

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    // Each accessor gives `fallback` when the value is of another kind.
    bool asBool(bool fallback = false) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;  // Int converts
    std::string asString(std::string fallback = {}) const;
    nlohmann::json asJson() const;  // every kind, as JSON

    // Kind and value, e.g. `null`, `true`, `5`, `2.5`, `"text"`, `json {"a":1}`.
    std::string describe() const;
    bool operator==(const ExtensionValue& other) const { return v_ == other.v_; }

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, nlohmann::json> v_;
};

const char* toString(ExtensionValue::Kind kind);

// A status report of the native side: two texts.
struct ExtensionStatus {
    std::string code;
    std::string level;
};

// The game's handle on one native extension: calls by name and status
// reports. Reports are delivered to listeners between frames (posted to the
// main queue); a context that is gone delivers nothing more.
class ExtensionContext {
public:
    using ListenerId = WeakListeners<const ExtensionStatus&>::Id;
    virtual ~ExtensionContext() = default;
    ExtensionContext(const ExtensionContext&) = delete;
    ExtensionContext& operator=(const ExtensionContext&) = delete;

    const std::string& extensionId() const { return id_; }
    // Calls the native function `name`; the result is null for a function
    // that returns nothing.
    virtual ExtensionValue call(std::string_view name, const std::vector<ExtensionValue>& args = {}) = 0;

    ListenerId onStatus(std::weak_ptr<const void> receiver, std::function<void(const ExtensionStatus&)> fn);
    void removeStatusListener(ListenerId id) { listeners_->remove(id); }
    // Queues a report for the next drain; any thread may call it.
    void postStatus(std::string code, std::string level);

protected:
    // The queue must outlive the context.
    ExtensionContext(std::string extensionId, MainQueue& queue);

private:
    std::string id_;
    MainQueue& queue_;
    std::shared_ptr<WeakListeners<const ExtensionStatus&>> listeners_;
};

// Makes extension contexts by extension id.
class ExtensionHost {
public:
    virtual ~ExtensionHost() = default;
    // nullptr when no extension of that id exists on this device.
    virtual std::shared_ptr<ExtensionContext> create(std::string_view extensionId) = 0;
};

// This machine has no native extensions: every creation gives nothing.
class DesktopExtensionHost final : public ExtensionHost {
public:
    std::shared_ptr<ExtensionContext> create(std::string_view) override { return nullptr; }
};

// Harness double of one extension: records every call with its typed
// arguments, in order, and answers from a script.
class FakeExtensionContext final : public ExtensionContext {
public:
    struct Call {
        std::string name;
        std::vector<ExtensionValue> args;
    };
    FakeExtensionContext(std::string extensionId, MainQueue& queue) : ExtensionContext(std::move(extensionId), queue) {}

    ExtensionValue call(std::string_view name, const std::vector<ExtensionValue>& args = {}) override;

    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one name, in order.
    std::vector<Call> callsOf(std::string_view name) const;
    void clearCalls() { calls_.clear(); }
    // Every later call of `name` answers `result` (after any one-time answers).
    void answer(std::string name, ExtensionValue result) { standing_[std::move(name)] = std::move(result); }
    // The next call of `name` answers `result`; one-time answers queue up.
    void answerOnce(std::string name, ExtensionValue result) { once_[std::move(name)].push_back(std::move(result)); }
    // Runs inside each call, after it is recorded (a native side that reacts).
    void onCall(std::function<void(const Call&)> hook) { hook_ = std::move(hook); }

private:
    std::vector<Call> calls_;
    std::map<std::string, ExtensionValue, std::less<>> standing_;
    std::map<std::string, std::deque<ExtensionValue>, std::less<>> once_;
    std::function<void(const Call&)> hook_;
};

// Harness double of the host: gives the fake context registered under an id
// and nothing for any other id; remembers every id asked for.
class FakeExtensionHost final : public ExtensionHost {
public:
    explicit FakeExtensionHost(MainQueue& queue) : queue_(queue) {}
    std::shared_ptr<ExtensionContext> create(std::string_view extensionId) override;
    // Registers (or gives the registered) fake for an id.
    std::shared_ptr<FakeExtensionContext> add(const std::string& extensionId);
    std::shared_ptr<FakeExtensionContext> find(std::string_view extensionId) const;
    const std::vector<std::string>& requested() const { return requested_; }

private:
    MainQueue& queue_;
    std::map<std::string, std::shared_ptr<FakeExtensionContext>, std::less<>> contexts_;
    std::vector<std::string> requested_;
};

}  // namespace engine::system
