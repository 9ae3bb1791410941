#include "game/controller/GDTController.hpp"

#include "engine/system/Trace.hpp"

namespace game {

namespace {
std::shared_ptr<GDTController>& slot() {
    static std::shared_ptr<GDTController> instance;
    return instance;
}
}  // namespace

void GDTController::Callback::operator()() const {
    if (!call_) return;
    auto receiver = receiver_.lock();
    if (!receiver) return;
    call_(receiver.get());
}

std::shared_ptr<GDTController> GDTController::getInstance() {
    auto& s = slot();
    if (!s) s = std::shared_ptr<GDTController>(new GDTController());
    return s;
}

void GDTController::resetForTests() { slot().reset(); }

GDTController::GDTController() = default;
GDTController::~GDTController() = default;

void GDTController::init(const nlohmann::json& config, Callback splashComplete) {
    splashCallback_ = std::move(splashComplete);
    completeSplash();
}

void GDTController::completeSplash() {
    if (isSplashComplete_) return;
    isSplashComplete_ = true;
    Callback cb = std::move(splashCallback_);
    splashCallback_ = {};
    cb();
}

void GDTController::showInterstitial(Callback callback) {
    engine::system::trace(kInterstitialTrace);
    interstitialCallback_ = std::move(callback);
    completeInterstitial();
}

void GDTController::completeInterstitial() {
    isAdShowed_ = false;
    Callback cb = std::move(interstitialCallback_);
    interstitialCallback_ = {};
    cb();
}

}  // namespace game
