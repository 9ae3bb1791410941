#include "game/ui/shala/ShaLaTask1.hpp"

#include "game/ui/particleViews/ShengCaiXie.hpp"
#include "game/ui/families/presets/CutterChopPresets.hpp"

namespace game {

void ShaLaTask1::setup() {
    retrieveView({{"fanQie", fanQie}, {"yangCong", yangCong}, {"shengCai", shengCai}});
    savePos(shengCai, yangCong, fanQie);
    step = STEP_FAN_QIE;
    chop = CutterChop::create(view, chopRow(), guard<ShaLaTask1>(&ShaLaTask1::onIngredientDone),
                              guard<ShaLaTask1>(&ShaLaTask1::onChopped),
                              guard<ShaLaTask1>([](ShaLaTask1& s) { s.step = STEP_FAN_QIE + s.chop->current(); }));
}

CutterChopMember ShaLaTask1::chopRow() {
    using Ingredient = CutterChopMember::Ingredient;
    auto home = [this](const char* name) {
        const auto it = posObj.find(name);
        return it == posObj.end() ? engine::Point{} : engine::Point{it->second.x, it->second.y};
    };
    CutterChopMember m;
    m.ingredients = {presets::tomato(fanQie, home("fanQie")),
                     presets::crumbs(yangCong, ParticleSystem::ItemClass("TPL_YANGCONG_ITEM"), home("yangCong")),
                     presets::crumbs(shengCai, ParticleSystem::ItemClass::of<ShengCaiXie>(), home("shengCai"))};
    m.hint = presets::boardHint("shala1");
    m.labels.start = "沙拉step1开始";
    m.labels.end = "沙拉step1结束";
    return m;
}

void ShaLaTask1::start() { chop->start(); }

void ShaLaTask1::onIngredientDone() {
    showStarsAt(chop->member().starsAt);
}

void ShaLaTask1::onChopped() { taskComplete(); }

void ShaLaTask1::onDestroy() {
    if (chop) chop->destroy();
}

}  // namespace game
