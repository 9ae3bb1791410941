#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/system/Extensions.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"

namespace game {

// What the game's native-extension bridges (AirGDT, AirVelkor) have in
// common: they act on Android only, a bridge asks the system services for its
// extension context, and one bridge with a context is registered per class
// (a second one is refused). Each bridge decides for itself what getInstance
// hands out and whether it tries again after a missing context.
namespace native_bridge {

inline constexpr const char* SINGLETON_ERROR = "This is a singleton, use getInstance() instead.";
inline constexpr const char* NO_CONTEXT_ERROR =
    "Error - Extension context is null. Please check if extension.xml is set up correctly.";

// The device's manufacturer string contains "Android" (current system services).
inline bool onAndroid() {
    return engine::system::SystemServices::current().capabilities().manufacturer.find("Android") !=
           std::string::npos;
}

// The extension context `extensionId` from the current system services, or
// null after tracing `tracePrefix` + NO_CONTEXT_ERROR.
inline std::shared_ptr<engine::system::ExtensionContext> openContext(const std::string& extensionId,
                                                                     std::string_view tracePrefix) {
    auto context = engine::system::SystemServices::current().extensions().create(extensionId);
    if (!context) engine::system::trace(std::string(tracePrefix) + NO_CONTEXT_ERROR);
    return context;
}

}  // namespace native_bridge

// Where a bridge class keeps its instances: the registered bridge (held
// weakly: registering does not keep a bridge alive) and the bridge the class
// itself keeps for the run (held strongly), which may be the same one.
template <class Bridge>
class NativeBridgeSlot {
public:
    // Throws std::logic_error(SINGLETON_ERROR) while a registered bridge lives.
    void refuseSecond() const {
        if (!registered_.expired()) throw std::logic_error(native_bridge::SINGLETON_ERROR);
    }
    void enrol(const std::shared_ptr<Bridge>& bridge) { registered_ = bridge; }
    std::shared_ptr<Bridge> registered() const { return registered_.lock(); }

    void keep(std::shared_ptr<Bridge> bridge) { kept_ = std::move(bridge); }
    const std::shared_ptr<Bridge>& kept() const { return kept_; }

    // Forgets both (tests start from a fresh bridge).
    void clear() {
        kept_.reset();
        registered_.reset();
    }

private:
    std::weak_ptr<Bridge> registered_;
    std::shared_ptr<Bridge> kept_;
};

}  // namespace game
