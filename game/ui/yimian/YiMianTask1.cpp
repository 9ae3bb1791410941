#include "game/ui/yimian/YiMianTask1.hpp"
#include "game/ui/families/presets/CutterChopPresets.hpp"

namespace game {

void YiMianTask1::setup() {
    retrieveView({{"fanQie", fanQie}, {"yangCong", yangCong}, {"peiGen", peiGen}, {"huLuoBo", huLuoBo}});
    savePos(fanQie, yangCong, peiGen, huLuoBo);
    step = STEP_FAN_QIE;
    chop = CutterChop::create(view, chopRow(), guard<YiMianTask1>(&YiMianTask1::onIngredientDone),
                              guard<YiMianTask1>(&YiMianTask1::onChopped),
                              guard<YiMianTask1>([](YiMianTask1& s) { s.step = STEP_FAN_QIE + s.chop->current(); }));
}

CutterChopMember YiMianTask1::chopRow() {
    using Ingredient = CutterChopMember::Ingredient;
    // In cutting order: the clip and its crumbs (none: the tomato, with its
    // own cut sound and splash; the others spray crumbs of their own to the
    // cutter's "fx_cut").
    struct Row {
        const char* name;
        std::shared_ptr<engine::MovieClip> clip;
        const char* crumbSymbol;
    };
    const Row rows[] = {
        {"fanQie", fanQie, nullptr},
        {"yangCong", yangCong, "TPL_YANGCONG_ITEM"},
        {"peiGen", peiGen, "TPL_PEIGENXIE"},
        {"huLuoBo", huLuoBo, "TPL_HULUOBO_XIE"},
    };
    CutterChopMember m;
    for (const auto& r : rows) {
        engine::Point home;
        if (const auto it = posObj.find(r.name); it != posObj.end()) home = {it->second.x, it->second.y};
        m.ingredients.push_back(r.crumbSymbol ? presets::crumbs(r.clip, ParticleSystem::ItemClass(r.crumbSymbol), home)
                                              : presets::tomato(r.clip, home));
    }
    // From x + 960 and alpha 0 in 0.5 s; five cuts an ingredient, moves and
    // releases of other fingers ignored, stars at (900, 500): the family's
    // defaults otherwise.
    m.firstEntry.dx = 960;
    m.hint = presets::boardHint("shala1");
    m.labels.start = "意面step1开始";
    m.labels.end = "意面step1结束";
    return m;
}

void YiMianTask1::start() { chop->start(); }

void YiMianTask1::onIngredientDone() { showStarsAt(chop->member().starsAt); }

void YiMianTask1::onChopped() { taskComplete(); }

void YiMianTask1::onDestroy() {
    if (chop) chop->destroy();
}

}  // namespace game
