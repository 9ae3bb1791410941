#include "game/ui/macos/MacoTask2.hpp"

#include "game/ui/particleViews/ShengCaiXie.hpp"
#include "game/ui/families/presets/CutterChopPresets.hpp"

namespace game {

void MacoTask2::setup() {
    retrieveView({{"beaf", beaf}, {"fanQie", fanQie}, {"shengCai", shengCai}, {"cheese", cheese}});
    savePos(beaf, fanQie, shengCai, cheese);
    step = STEP_BEAF;
    chop = CutterChop::create(view, chopRow(), guard<MacoTask2>(&MacoTask2::onIngredientDone),
                              guard<MacoTask2>(&MacoTask2::onChopped),
                              guard<MacoTask2>([](MacoTask2& s) { s.step = STEP_BEAF + s.chop->current(); }));
}

CutterChopMember MacoTask2::chopRow() {
    using Ingredient = CutterChopMember::Ingredient;
    auto home = [this](const char* name) {
        const auto it = posObj.find(name);
        return it == posObj.end() ? engine::Point{} : engine::Point{it->second.x, it->second.y};
    };
    CutterChopMember m;
    m.ingredients = {presets::crumbs(beaf, ParticleSystem::ItemClass("TPL_BEAF_ITEM"), home("beaf")),
                     presets::tomato(fanQie, home("fanQie")),
                     presets::crumbs(shengCai, ParticleSystem::ItemClass::of<ShengCaiXie>(), home("shengCai")),
                     presets::crumbs(cheese, ParticleSystem::ItemClass("TPL_CHEESE_ITEM"), home("cheese"))};
    m.hint = presets::boardHint("macostep2");
    m.labels.start = "墨西哥卷step2开始";
    m.labels.end = "墨西哥卷Step2结束";
    return m;
}

void MacoTask2::start() { chop->start(); }

void MacoTask2::onIngredientDone() { showStarsAt(chop->member().starsAt); }

void MacoTask2::onChopped() { taskComplete(); }

void MacoTask2::onDestroy() {
    if (chop) chop->destroy();
}

}  // namespace game
