#include "game/ui/yimian/YiMianTask1.hpp"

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
    using Crumb = Ingredient::Crumb;
    // In cutting order: the clip, its cut sound (empty: the cutter's
    // "fx_cut") and its crumbs (the tomato splashes, the others spray
    // crumbs of their own).
    struct Row {
        const char* name;
        std::shared_ptr<engine::MovieClip> clip;
        const char* fxId;
        const char* crumbSymbol;
    };
    const Row rows[] = {
        {"fanQie", fanQie, "fx_cut_xi_hong_shi", nullptr},
        {"yangCong", yangCong, "", "TPL_YANGCONG_ITEM"},
        {"peiGen", peiGen, "", "TPL_PEIGENXIE"},
        {"huLuoBo", huLuoBo, "", "TPL_HULUOBO_XIE"},
    };
    CutterChopMember m;
    for (const auto& r : rows) {
        Ingredient ing;
        ing.clip = r.clip;
        ing.fxId = r.fxId;
        if (r.crumbSymbol) {
            ing.crumb = Crumb::Particles;
            ing.crumbItem = ParticleSystem::ItemClass(r.crumbSymbol);
        } else {
            ing.crumb = Crumb::Splash;
            ing.splashSymbol = "TPL_CUT_FAN_QIE";
        }
        if (const auto it = posObj.find(r.name); it != posObj.end()) ing.home = {it->second.x, it->second.y};
        m.ingredients.push_back(std::move(ing));
    }
    // From x + 960 and alpha 0 in 0.5 s; five cuts an ingredient, moves and
    // releases of other fingers ignored, stars at (900, 500): the family's
    // defaults otherwise.
    m.firstEntry.dx = 960;
    m.hint.enabled = true;
    m.hint.from = engine::Point{580, 480};
    m.hint.to = {1302, 480};
    m.hint.delayMs = 1000;
    m.hint.owner = "shala1";
    m.startLabel = "意面step1开始";
    m.endLabel = "意面step1结束";
    return m;
}

void YiMianTask1::start() { chop->start(); }

void YiMianTask1::onIngredientDone() { showStarsAt(chop->member().starsAt); }

void YiMianTask1::onChopped() { taskComplete(); }

void YiMianTask1::onDestroy() {
    if (chop) chop->destroy();
}

}  // namespace game
