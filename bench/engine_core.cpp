// Hot paths of the display core: a pointer press routed through a large tree
// and a display frame of many playing clips.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/events/PointerEvent.hpp"

using namespace engine;

namespace {

std::shared_ptr<Sprite> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0x3366AA);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

// 2,000 objects: 40 groups of 49 boxes (plus the groups and a cover), each
// group offset and rotated a little; the press lands on the bottom group, so
// routing searches nearly the whole tree first.
std::shared_ptr<Stage> bigTree(std::shared_ptr<Sprite>& target) {
    auto stage = std::make_shared<Stage>(1920, 1080);
    for (int g = 0; g < 40; ++g) {
        auto group = std::make_shared<Sprite>();
        group->setPosition(g == 0 ? 0 : 1000 + g, 0);
        group->setRotation(g == 0 ? 0 : 3);
        for (int i = 0; i < 49; ++i) group->addChild(box((i % 7) * 40, (i / 7) * 40, 30, 30));
        stage->addChild(group);
    }
    target = std::static_pointer_cast<Sprite>(std::static_pointer_cast<Sprite>(stage->getChildAt(0))->getChildAt(0));
    for (int i = 0; i < 2000 - 40 * 50; ++i) stage->addChild(box(1800, 1000, 1, 1));
    return stage;
}

void BM_PointerPressThrough2000Objects(benchmark::State& state) {
    std::shared_ptr<Sprite> target;
    auto stage = bigTree(target);
    int hits = 0;
    target->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { ++hits; });
    stage->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) {});
    for (auto _ : state) {
        stage->mouseDown({10, 10});
        stage->mouseUp({10, 10});
    }
    if (hits == 0) state.SkipWithError("the press missed its target");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointerPressThrough2000Objects);

// 500 playing clips of 24 frames, each with two timeline children (one
// spanning the whole timeline with two keyframes, one entering and leaving)
// and a frame script.
void BM_Advance500PlayingClips(benchmark::State& state) {
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 24;
    TimelinePlacement body;
    body.name = "body";
    body.firstFrame = 1;
    body.lastFrame = 24;
    body.keys = {{1, 0, 0}, {24, 100, 50, 2, 2, 90, 0.5}};
    body.create = [] { return box(0, 0, 20, 20); };
    TimelinePlacement blink = body;
    blink.name = "blink";
    blink.firstFrame = 10;
    blink.lastFrame = 14;
    blink.keys = {{10, 5, 5}};
    tl->placements = {body, blink};
    auto stage = std::make_shared<Stage>(1920, 1080);
    int scripts = 0;
    for (int i = 0; i < 500; ++i) {
        auto clip = std::make_shared<MovieClip>(tl);
        clip->addFrameScript(12, [&scripts] { ++scripts; });
        stage->addChild(clip);
    }
    for (auto _ : state) stage->advanceClips();
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Advance500PlayingClips);

}  // namespace

BENCHMARK_MAIN();
