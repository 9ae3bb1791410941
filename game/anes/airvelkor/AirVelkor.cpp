/*
 * Forwards a few named calls to one extension context and packs event properties into the lists
 * that "logEvent" sends. getInstance makes the bridge through create and keeps it even when no
 * context was opened. Each forwarding method first asks active for the context and does nothing on
 * null. logEvent builds its arguments with logEventArgs, which labels each value through typeCode.
 */
#include "game/anes/airvelkor/AirVelkor.hpp"

#include <cmath>
#include <limits>

#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "game/support/NativeBridgeSlot.hpp"

namespace game {

using engine::system::ExtensionValue;

namespace {

// getInstance keeps the first bridge for the rest of the run, with or without
// a context; only a bridge that got its context is registered.
NativeBridgeSlot<AirVelkor>& slot() {
    static NativeBridgeSlot<AirVelkor> instance;
    return instance;
}

}  // namespace

bool AirVelkor::isSupported() { return native_bridge::onAndroid(); }

std::shared_ptr<AirVelkor> AirVelkor::getInstance() {
    if (!slot().kept()) slot().keep(create());
    return slot().kept();
}

std::shared_ptr<AirVelkor> AirVelkor::create() {
    slot().refuseSecond();
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<AirVelkor> bridge(new AirVelkor());
    bridge->context_ = native_bridge::openContext(EXTENSION_ID, TRACE_PREFIX);
    if (bridge->context_) slot().enrol(bridge);
    return bridge;
}

void AirVelkor::resetForTests() { slot().clear(); }

AirVelkor::AirVelkor() = default;
AirVelkor::~AirVelkor() = default;

void AirVelkor::log(const std::string& line) const {
    if (logEnabled) engine::system::trace(TRACE_PREFIX + line);
}

// The pointer is borrowed from context_, so it is valid only while this bridge holds the context.
engine::system::ExtensionContext* AirVelkor::active() const {
    return context_ && isSupported() ? context_.get() : nullptr;
}

void AirVelkor::gotoMarket(const std::string& url) {
    auto* ctx = active();
    if (!ctx) return;
    // Traced after the check, so a bridge that may not act writes no line.
    log("gotoMarket " + url);
    ctx->call("gotoMarket", {ExtensionValue(url)});
}

void AirVelkor::initAnalytics(const std::string& appId, bool test) {
    // The native side takes the flag first, the reverse of this method's parameter order.
    if (auto* ctx = active()) ctx->call("initAnalytics", {ExtensionValue(test), ExtensionValue(appId)});
}

void AirVelkor::logEvent(const std::string& eventType, const std::optional<nlohmann::json>& props) {
    if (auto* ctx = active()) ctx->call("logEvent", logEventArgs(eventType, props));
}

int AirVelkor::typeCode(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // Unsigned values are compared as unsigned, because one above the signed 64-bit range
        // would turn negative if read as int64. 2147483647 gives 2 and 2147483648 gives 3.
        if (value.is_number_unsigned()) {
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                       ? 2
                       : 3;
        }
        const auto i = value.get<std::int64_t>();
        return i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max() ? 2 : 3;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A float is judged by its value, not its storage: 5.0 gives 2, while 5.5, 3e9 and NaN
        // give 3.
        const bool whole = std::isfinite(d) && std::floor(d) == d &&
                           d >= std::numeric_limits<std::int32_t>::min() &&
                           d <= std::numeric_limits<std::int32_t>::max();
        return whole ? 2 : 3;
    }
    // Text, booleans, null, arrays and objects end here.
    return 1;
}

std::vector<ExtensionValue> AirVelkor::logEventArgs(const std::string& eventType,
                                                    const std::optional<nlohmann::json>& props) {
    std::vector<ExtensionValue> args{ExtensionValue(eventType)};
    // Unset and JSON null props both send eventType alone; props of another non-object kind send
    // three empty lists.
    if (!props || props->is_null()) return args;
    nlohmann::json keys = nlohmann::json::array();
    nlohmann::json types = nlohmann::json::array();
    nlohmann::json values = nlohmann::json::array();
    if (props->is_object()) {
        // The three lists grow together, so one index names the same property in each: {"a": 5,
        // "b": "x"} gives ["a","b"], [2,1] and [5,"x"].
        for (auto it = props->begin(); it != props->end(); ++it) {
            keys.push_back(it.key());
            types.push_back(typeCode(it.value()));
            values.push_back(it.value());
        }
    }
    args.push_back(ExtensionValue::json(std::move(keys)));
    args.push_back(ExtensionValue::json(std::move(types)));
    args.push_back(ExtensionValue::json(std::move(values)));
    return args;
}

}  // namespace game
