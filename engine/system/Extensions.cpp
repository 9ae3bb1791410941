/*
 * Carries values, calls and status reports between the game and native extensions, with scripted
 * doubles for the harness. Values sit in a variant and are read strictly by kind, falling back on
 * a mismatch. Status reports pass through the main queue to the listeners, while a call on a fake
 * context is recorded and answered at once from its script.
 */
#include "engine/system/Extensions.hpp"

namespace engine::system {

ExtensionValue ExtensionValue::json(nlohmann::json j) {
    ExtensionValue v;
    // Naming the alternative keeps the kind Json whatever the value holds, so a JSON 5 does not
    // turn into an Int.
    v.v_.emplace<nlohmann::json>(std::move(j));
    return v;
}

bool ExtensionValue::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return fallback;
}

std::int64_t ExtensionValue::asInt(std::int64_t fallback) const {
    if (auto* i = std::get_if<std::int64_t>(&v_)) return *i;
    return fallback;
}

double ExtensionValue::asDouble(double fallback) const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    // The widening goes one way: an Int 5 reads as 5.0, but asInt() on 2.5 gives the fallback.
    if (auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
    return fallback;
}

std::string ExtensionValue::asString(std::string fallback) const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return fallback;
}

nlohmann::json ExtensionValue::asJson() const {
    return std::visit(
        [](const auto& x) -> nlohmann::json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else
                return nlohmann::json(x);
        },
        v_);
}

std::string ExtensionValue::describe() const {
    // kind() is the variant's index cast to the enum, so Kind and the variant's alternatives must
    // stay in the same order.
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return asBool() ? "true" : "false";
        case Kind::Int: return std::to_string(asInt());
        case Kind::Double: return nlohmann::json(asDouble()).dump();
        // dump() adds the quotes and escapes. The replace handler substitutes invalid UTF-8, on
        // which the default handler would throw.
        case Kind::String: return nlohmann::json(asString()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        case Kind::Json: return "json " + asJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return "?";
}

const char* toString(ExtensionValue::Kind kind) {
    switch (kind) {
        case ExtensionValue::Kind::Null: return "null";
        case ExtensionValue::Kind::Bool: return "bool";
        case ExtensionValue::Kind::Int: return "int";
        case ExtensionValue::Kind::Double: return "double";
        case ExtensionValue::Kind::String: return "string";
        case ExtensionValue::Kind::Json: return "json";
    }
    return "?";
}

ExtensionContext::ExtensionContext(std::string extensionId, MainQueue& queue)
    : id_(std::move(extensionId)), queue_(queue), listeners_(std::make_shared<WeakListeners<const ExtensionStatus&>>()) {}

ExtensionContext::ListenerId ExtensionContext::onStatus(std::weak_ptr<const void> receiver,
                                                        std::function<void(const ExtensionStatus&)> fn) {
    return listeners_->add(std::move(receiver), std::move(fn));
}

void ExtensionContext::postStatus(std::string code, std::string level) {
    // The queued report holds the listener list weakly and not the context, so a report that
    // outlives its context finds nothing to lock and is dropped.
    std::weak_ptr<WeakListeners<const ExtensionStatus&>> w = listeners_;
    queue_.post([w, status = ExtensionStatus{std::move(code), std::move(level)}] {
        if (auto l = w.lock()) l->notify(status);
    });
}

ExtensionValue FakeExtensionContext::call(std::string_view name, const std::vector<ExtensionValue>& args) {
    calls_.push_back({std::string(name), args});
    if (hook_) {
        // Runs from a copy, so the hook may replace itself through onCall() while it is running.
        auto hook = hook_;
        Call c = calls_.back();  // the hook may call again
        hook(c);
    }
    // Answers are looked up after the hook, so a hook can script the answer to the very call it is
    // seeing. A used-up queue stays in the map, hence the test for empty.
    if (auto it = once_.find(name); it != once_.end() && !it->second.empty()) {
        ExtensionValue v = std::move(it->second.front());
        it->second.pop_front();
        return v;
    }
    if (auto it = standing_.find(name); it != standing_.end()) return it->second;
    return {};
}

std::vector<FakeExtensionContext::Call> FakeExtensionContext::callsOf(std::string_view name) const {
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

std::shared_ptr<ExtensionContext> FakeExtensionHost::create(std::string_view extensionId) {
    // Noted before the look-up, so ids with no registered fake are remembered too.
    requested_.emplace_back(extensionId);
    return find(extensionId);
}

std::shared_ptr<FakeExtensionContext> FakeExtensionHost::add(const std::string& extensionId) {
    // A new id gets an empty slot that the next line fills; a repeated id gives back the same fake
    // with its recorded calls and script.
    auto& slot = contexts_[extensionId];
    if (!slot) slot = std::make_shared<FakeExtensionContext>(extensionId, queue_);
    return slot;
}

std::shared_ptr<FakeExtensionContext> FakeExtensionHost::find(std::string_view extensionId) const {
    auto it = contexts_.find(extensionId);
    return it == contexts_.end() ? nullptr : it->second;
}

}  // namespace engine::system
