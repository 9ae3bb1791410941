#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/Extensions.hpp"
#include "game/support/NativeBridgeSlot.hpp"

namespace game {

// The game's side of the app-store extension on Android: forwards calls by name
// to the native side, which answers nothing. The game uses gotoMarket, which
// has the store open a store link ("market://details?id=<package>", possibly
// with further query keys): the rating prompt opens this game's review page,
// the top button bar the pages of the maker's other apps.
//
// The bridge acts on Android only (isSupported: the manufacturer string
// contains "Android"); elsewhere every call does nothing. The first
// getInstance makes the bridge, which asks the system services for the
// extension context once. Without a context it traces an error, getInstance
// keeps the bridge all the same (no later access tries again) and every call
// does nothing; such a bridge is not registered, so it does not block create().
class AirVelkor {
public:
    static constexpr const char* EXTENSION_ID = "com.quendrix.anes.airvelkor.AirVelkor";
    static constexpr const char* TRACE_PREFIX = "[AirVelkor] ";
    static constexpr const char* SINGLETON_ERROR = native_bridge::SINGLETON_ERROR;
    static constexpr const char* NO_CONTEXT_ERROR = native_bridge::NO_CONTEXT_ERROR;

    // The device's manufacturer string contains "Android" (current system services).
    static bool isSupported();

    // The kept bridge, made on the first call and kept for the run.
    static std::shared_ptr<AirVelkor> getInstance();
    // Makes a bridge; throws std::logic_error(SINGLETON_ERROR) while a bridge
    // with a context is registered. getInstance never causes that.
    static std::shared_ptr<AirVelkor> create();
    // Forgets the kept and the registered bridge. Tests only.
    static void resetForTests();

    bool hasContext() const { return context_ != nullptr; }

    // On Android: traces "[AirVelkor] gotoMarket <url>", then calls
    // "gotoMarket" with the link. Nothing comes back; nothing else happens.
    void gotoMarket(const std::string& url);
    // On Android: "initAnalytics" with (test, appId). Nothing in the game calls it.
    void initAnalytics(const std::string& appId, bool test = false);
    // On Android: "logEvent" with eventType alone when props is unset, else with
    // eventType, the keys of props, a type code per value and the values (see
    // logEventArgs). Nothing in the game calls it.
    void logEvent(const std::string& eventType, const std::optional<nlohmann::json>& props = std::nullopt);

    // The arguments of "logEvent": eventType, then for an object props three
    // JSON lists in the object's key order: keys, type codes (2 a whole number
    // in the 32-bit signed range, 3 any other number, 1 anything else), values.
    static std::vector<engine::system::ExtensionValue> logEventArgs(const std::string& eventType,
                                                                    const std::optional<nlohmann::json>& props);
    // The type code of one value, as above.
    static int typeCode(const nlohmann::json& value);

    // While true, the bridge's lines go to the debug trace behind TRACE_PREFIX.
    bool logEnabled = true;

    ~AirVelkor();
    AirVelkor(const AirVelkor&) = delete;
    AirVelkor& operator=(const AirVelkor&) = delete;

private:
    AirVelkor();
    void log(const std::string& line) const;
    // The context when the bridge may act (Android and a context), else null.
    engine::system::ExtensionContext* active() const;

    std::shared_ptr<engine::system::ExtensionContext> context_;
};

}  // namespace game
