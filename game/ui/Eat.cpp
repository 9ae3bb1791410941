#include "game/ui/Eat.hpp"

#include <array>
#include <string>

#include "engine/display/Bitmap.hpp"
#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/events/ExEvent.hpp"
#include "game/makeBoundClip.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

constexpr const char* kCustomerEvent = "CustomerEvent";
constexpr const char* kEatSound = "FX_EAT";

// One result clip of the plate: its path of child names below the plate's
// content (unused trailing names empty) and the GameData field whose value is
// the frame it shows.
struct PlatePart {
    int foodId;
    std::array<std::string_view, 4> path;
    const int* field;
};

constexpr std::array<PlatePart, 10> kPlateParts = {{
    {3, {"shala", "content", "jiang"}, &GameData::shala_jiangliao},
    {4, {"pizza", "jiang"}, &GameData::pizzaJiang},
    {4, {"pizza", "content"}, &GameData::pizzaType},
    {5, {"beaf", "content", "jiang"}, &GameData::beafType},
    {6, {"soap", "content", "liao"}, &GameData::soapType},
    {7, {"yimian", "content", "jiang"}, &GameData::yimianType},
    {8, {"buding", "content", "decos"}, &GameData::budingType},
    {9, {"xueYu", "content", "jiang"}, &GameData::xueYuType},
    {10, {"maco", "content", "juan1", "jiang"}, &GameData::macoType},
    {10, {"maco", "content", "juan2", "jiang"}, &GameData::macoType},
}};

// The clip at a path of child names below `from`; null (traced) when a step is missing.
template <std::size_t N>
std::shared_ptr<engine::MovieClip> clipAt(const std::shared_ptr<engine::MovieClip>& from,
                                          const std::array<std::string_view, N>& path) {
    std::shared_ptr<engine::DisplayObject> cur = from;
    std::string where;
    for (std::string_view name : path) {
        if (name.empty()) break;
        where += where.empty() ? std::string(name) : "/" + std::string(name);
        auto* container = cur ? cur->asContainer() : nullptr;
        cur = container ? container->getChildByName(name) : nullptr;
        if (!cur) {
            engine::system::trace("Eat: the plate has no clip '" + where + "'");
            return nullptr;
        }
    }
    auto clip = std::dynamic_pointer_cast<engine::MovieClip>(cur);
    if (!clip) engine::system::trace("Eat: the plate's '" + where + "' is not a clip");
    return clip;
}

std::shared_ptr<engine::MovieClip> clipAt(const std::shared_ptr<engine::MovieClip>& from, std::string_view a,
                                          std::string_view b = {}) {
    return clipAt(from, std::array<std::string_view, 2>{a, b});
}

}  // namespace

void Eat::bind(engine::Library& library) { library.bindClass<Eat>(SYMBOL); }

std::shared_ptr<Eat> Eat::create() {
    return makeBoundClip<Eat>(SYMBOL, "Eat: symbol 'Eat' missing; the eating scene is empty");
}

void Eat::onCreated() {
    MovieClip::onCreated();
    stop();
    customer_ = getChild<engine::MovieClip>("customer");
    disk_ = getChild<engine::MovieClip>("disk");
    content_ = disk_ ? disk_->getChild<engine::MovieClip>("content") : nullptr;
    if (!customer_ || !content_) {
        if (!symbolName().empty())
            engine::system::trace("Eat: clip '" + symbolName() + "' lacks 'customer' or 'disk/content'");
        return;
    }
    customer_->stop();
    content_->gotoAndStop(NEUTRAL_DISH);
    customer_->addEventListener(kCustomerEvent, &Eat::onCustomerEvent, sharedAs<Eat>());
}

void Eat::start() {
    if (!customer_ || !content_) {
        engine::system::trace("Eat: start() on a scene without its clips; nothing happens");
        return;
    }
    destroy();
    customer_->gotoAndStop(GameData::customerIdx);
    animal_ = std::dynamic_pointer_cast<engine::MovieClip>(customer_->getChildAt(0));
    if (!animal_) {
        engine::system::trace("Eat: frame " + std::to_string(customer_->currentFrame()) +
                              " of 'customer' holds no animal clip");
        return;
    }
    animal_->gotoAndStop("eat");
    log("客人开始吃");

    content_->gotoAndStop(NEUTRAL_DISH);
    content_->gotoAndStop(GameData::foodIdx);
    fillPlate(GameData::foodIdx);

    phase_ = Phase::PlateIn;
    disk_->setX(PLATE_START_X);
    plateTween_ = engine::tween::to(disk_, PLATE_SEC, {{"x", PLATE_TABLE_X}},
                                    engine::tween::TweenOptions()
                                        .ease(engine::tween::Ease::backOut(PLATE_OVERSHOOT))
                                        .onComplete({sharedAs<Eat>(), &Eat::onPlateIn}));
}

void Eat::destroy() {
    plateTween_.kill();
    macaronFade_.kill();
    // Only the sound this scene started (the hall plays the same id).
    if (phase_ == Phase::Eating) SoundCtrller::getInstance()->stopFx(kEatSound);
    if (phase_ != Phase::Idle && phase_ != Phase::Done && animal_) animal_->stop();
    phase_ = Phase::Idle;
}

void Eat::onPlateIn() {
    if (phase_ != Phase::PlateIn) return;
    phase_ = Phase::Eating;
    SoundCtrller::getInstance()->showFxNow(kEatSound);
    if (animal_) animal_->play();
}

void Eat::onCustomerEvent(engine::Event& e) {
    auto* ex = e.as<ExEvent>();
    if (!ex || !animal_) return;
    // Keep the scene alive through its own event (a listener may drop it).
    auto self = sharedAs<Eat>();
    const std::string action = ex->action();
    if (action == "EatComplete" && phase_ == Phase::Eating) {
        react();
    } else if ((action == "HappyComplete" || action == "LaJiaoComplete" || action == "JieMeComplete") &&
               phase_ == Phase::Reacting) {
        leave();
    } else if (action == "LeaveComplete" && phase_ == Phase::Leaving) {
        finish();
    }
}

void Eat::react() {
    phase_ = Phase::Reacting;
    SoundCtrller::getInstance()->stopFx(kEatSound);
    animal_->stop();
    plateTween_ = engine::tween::to(disk_, PLATE_SEC, {{"x", PLATE_GONE_X}});
    if (GameData::hasJieMe) {
        log("吃到芥末");
        animal_->gotoAndPlay("jieme");
    } else if (GameData::hasLaJiao) {
        log("吃到辣椒");
        animal_->gotoAndPlay("lajiao");
    } else {
        log("吃的很开心");
        animal_->gotoAndPlay("happy");
    }
}

void Eat::leave() {
    phase_ = Phase::Leaving;
    animal_->stop();
    log("客人离开");
    animal_->gotoAndPlay(GameData::hasJieMe || GameData::hasLaJiao ? "leaveAngry" : "leave");
}

void Eat::finish() {
    phase_ = Phase::Done;
    animal_->stop();
    ExEvent done(EAT_EVENT, ExEvent::Object{{"action", std::string(COMPLETE)}});
    dispatchEvent(done);
}

void Eat::fillPlate(int foodId) {
    if (foodId == 1) {
        auto layer = clipAt(content_, "cake");
        if (!layer) return;
        if (!GameData::cake) {
            engine::system::trace("Eat: no cake picture to serve");
            return;
        }
        auto picture = std::make_shared<engine::Bitmap>(GameData::cake, true);
        picture->setX(GameData::cakeAt.x);
        picture->setY(GameData::cakeAt.y);
        layer->addChild(picture);
        picture->mask = layer->getChildByName("maskView");
        if (!picture->mask) engine::system::trace("Eat: the plate has no clip 'cake/maskView'");
        return;
    }
    if (foodId == 2) {
        std::array<std::shared_ptr<engine::MovieClip>, 3> macarons;
        for (std::size_t i = 0; i < macarons.size(); ++i) {
            const std::string name = "mkl" + std::to_string(i + 1);
            macarons[i] = clipAt(content_, "mkl", name);
            if (!macarons[i]) return;
            for (const char* part : {"baseView", "coverView"})
                if (auto c = clipAt(macarons[i], part)) c->gotoAndStop(GameData::mkl_colorIdx);
            if (i < GameData::mkl_jiangliao.size())
                if (auto c = clipAt(macarons[i], "jiangliao")) c->gotoAndStop(GameData::mkl_jiangliao[i]);
            if (i < GameData::mkl_decos.size())
                if (auto c = clipAt(macarons[i], "decos")) c->gotoAndStop(GameData::mkl_decos[i]);
        }
        macaronFade_ = engine::tween::sequence()
                           .wait(1)
                           .to(macarons[0], 0.01, {{"alpha", 0}})
                           .wait(1)
                           .to(macarons[1], 0.01, {{"alpha", 0}})
                           .wait(1)
                           .to(macarons[2], 0.01, {{"alpha", 0}});
        return;
    }
    for (const PlatePart& part : kPlateParts)
        if (part.foodId == foodId)
            if (auto clip = clipAt(content_, part.path)) clip->gotoAndStop(*part.field);
    if (foodId == 7) {
        auto wipe = clipAt(content_, "yimian", "maskView");
        auto dish = clipAt(content_, "yimian", "content");
        if (wipe && dish) {
            wipe->gotoAndPlay(1);
            dish->mask = wipe;
        }
    }
}

void Eat::log(std::string_view label) { LogApp::getInstance()->logEvent(label); }

}  // namespace game
