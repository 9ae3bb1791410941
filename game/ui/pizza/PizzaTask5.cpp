/*
 * Cuts the pizza into wedges that move apart tap by tap. After a delay started in setup, cutUp
 * replaces the pizza with masked copies of one picture and starts listening. From then on onTap
 * starts the tweens of the current cut and onCutMoved closes it. step tells which cut comes next,
 * and cutting_ holds off further taps in between.
 */
#include "game/ui/pizza/PizzaTask5.hpp"

#include <cmath>
#include <numbers>

#include "engine/display/Bitmap.hpp"
#include "engine/display/Shape.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/LogApp.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/ui/pizza/PizzaDecoIdx.hpp"
#include "game/vo/GameData.hpp"

namespace game {

namespace {
using engine::tween::TweenOptions;

// The light streak of cut n (1..5): its rotation, start and end points.
struct Streak {
    double rotation;
    engine::Point from, to;
};
// Entry step - 1 belongs to cut number step, so the order must match the cases in onTap: the first
// streak runs straight down at x = 952, between the halves that part to the right and left.
constexpr std::array<Streak, PizzaTask5::CUTS> kStreaks = {{
    {0, {952, -214}, {952, 1082}},
    {-60, {695, 409}, {215, 144}},
    {60, {1212, 409}, {1620, 137}},
    {120, {1200, 691}, {1636, 940}},
    {-120, {684, 702}, {260, 963}},
}};
constexpr double kSectorRadius = 1000;
}  // namespace

void PizzaTask5::setup() {
    retrieveView({{"pizza", pizza}, {"lightView", lightView}});
    const int decoIdx = pizzaDecoIdx(extraData);
    GameData::pizzaType = decoIdx;
    if (pizza)
        if (auto decos = std::dynamic_pointer_cast<engine::MovieClip>(pizza->getChildByName("decos")))
            decos->gotoAndStop(decoIdx);
    container = std::make_shared<engine::Sprite>();
    view->addChild(container);
    delayedCall(START_DELAY_SEC, guard<PizzaTask5>(&PizzaTask5::cutUp));
}

void PizzaTask5::cutUp() {
    LogApp::getInstance()->logEvent("披萨step5开始");
    step = 1;
    view->setMouseChildren(false);
    if (pizza) {
        const engine::Rect box = pizza->getBounds(pizza.get());
        const int w = std::max(1, static_cast<int>(std::ceil(box.width)));
        const int h = std::max(1, static_cast<int>(std::ceil(box.height)));
        // The picture starts with zero alpha, so whatever the pizza does not cover stays
        // see-through in the wedges; the minimum of 1 above keeps the bitmap valid even for empty
        // bounds.
        picture = std::make_shared<engine::BitmapData>(w, h, true, 0x00FFFFFF);
        picture->draw(*pizza, engine::Matrix::translation(-box.x, -box.y));
        pizza->setVisible(false);
        // The 60 degree corner comes to about (500, 866), so six such triangles fill the circle.
        // Their outer edge lies about 866 from the centre, and a picture reaching farther would be
        // clipped there.
        const double c60 = kSectorRadius * std::cos(std::numbers::pi / 3);
        const double s60 = kSectorRadius * std::sin(std::numbers::pi / 3);
        for (int i = 0; i < WEDGES; ++i) {
            auto wedge = std::make_shared<engine::Sprite>();
            wedge->addChild(std::make_shared<engine::Bitmap>(picture, true));
            auto mask = std::make_shared<engine::Shape>();
            mask->graphics().beginFill(0xFFFFFF);
            mask->graphics().drawPolygon({{0, 0}, {kSectorRadius, 0}, {c60, s60}});
            mask->graphics().endFill();
            mask->setPosition(w / 2.0, h / 2.0);
            // Wedge 0 is turned by -30 and covers -30 to 30 degrees; wedge 4 is turned by 210 and
            // covers 210 to 270, the upper left.
            mask->setRotation(-30 + 60 * i);
            wedge->addChild(mask);
            wedge->mask = mask;
            // Adding the bounds' corner puts the picture back where the hidden pizza stood,
            // provided the pizza itself is neither scaled nor rotated.
            wedge->setPosition(pizza->x() + box.x, pizza->y() + box.y);
            container->addChild(wedge);
            wedges[static_cast<std::size_t>(i)] = wedge;
        }
    }
    listenPointer(view, "mouseDown", &PizzaTask5::onTap);
    listening_ = true;
}

void PizzaTask5::onTap(engine::PointerEvent&) {
    if (!takesTaps() || step < 1 || step > CUTS || !wedges[0]) return;
    cutting_ = true;
    SoundCtrller::getInstance()->showFx("fx_cut", 1, {}, true);
    const auto done = guard<PizzaTask5>(&PizzaTask5::onCutMoved);
    auto w = [this](int i) { return wedges[static_cast<std::size_t>(i)]; };
    switch (step) {
        case 1: {
            // Before the first cut all wedges share one x, so that of wedge 5 serves both halves,
            // which end up 50 + 50 = 100 apart.
            const double x = w(5)->x();
            // One wedge alone carries the callback; on all three it would advance step three times
            // for a single cut.
            for (int i : {5, 0, 1})
                tweenTo(w(i), MOVE_SEC, {{"x", x + GAP}}, TweenOptions().onComplete(i == 1 ? done : engine::tween::Callback{}));
            for (int i : {2, 3, 4}) tweenTo(w(i), MOVE_SEC, {{"x", x - GAP}});
            break;
        }
        case 2: tweenTo(w(4), MOVE_SEC, {{"y", w(4)->y() - GAP}}, TweenOptions().onComplete(done)); break;
        case 3: tweenTo(w(5), MOVE_SEC, {{"y", w(4)->y() - GAP}}, TweenOptions().onComplete(done)); break;
        case 4: tweenTo(w(1), MOVE_SEC, {{"y", w(1)->y() + GAP}}, TweenOptions().onComplete(done)); break;
        case 5: tweenTo(w(2), MOVE_SEC, {{"y", w(1)->y() + GAP}}, TweenOptions().onComplete(done)); break;
        default: break;
    }
    if (lightView) {
        const Streak& s = kStreaks[static_cast<std::size_t>(step - 1)];
        lightView->setPosition(s.from.x, s.from.y);
        lightView->setRotation(s.rotation);
        // The callback holds the streak weakly, so it does not keep the clip alive. The sweep
        // takes 0.2 s and the wedges 0.5 s, so the streak is parked before the next tap counts.
        std::weak_ptr<engine::MovieClip> light = lightView;
        tweenTo(lightView, LIGHT_SEC, {{"x", s.to.x}, {"y", s.to.y}},
                TweenOptions().onComplete(guard<PizzaTask5>([light](PizzaTask5&) {
                    if (auto l = light.lock()) l->setX(-600);
                })));
    }
}

void PizzaTask5::onCutMoved() {
    ++step;
    cutting_ = false;
    // After the fifth cut step is 6 and the task ends; after an earlier one the next tap is
    // accepted again.
    if (step <= CUTS) return;
    listening_ = false;
    unlistenPointer(view.get(), "mouseDown");
    if (pizza) showStarsAt({pizza->x(), pizza->y()}, true);
    LogApp::getInstance()->logEvent("披萨step5结束");
    taskComplete();
}

}  // namespace game
