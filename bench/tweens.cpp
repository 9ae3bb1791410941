// 5,000 running tweens advanced by one display frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenManager.hpp"

namespace {

// Named numeric properties the way a display object dispatches them.
class Target final : public engine::PropertyTarget {
public:
    bool getNumber(std::string_view name, double& out) const override {
        // The comma operator stores the value and then yields true; for an unknown name, out is
        // left untouched.
        if (const double* p = slot(name)) return out = *p, true;
        return false;
    }
    bool setNumber(std::string_view name, double value) override {
        // slot() is const so that both accessors can share it; casting the const away is legal
        // here because setNumber itself runs on a non-const object.
        if (double* p = const_cast<double*>(slot(name))) return *p = value, true;
        return false;
    }

private:
    // Names are compared in turn, so "x" costs one comparison and "alpha" six; an unknown name
    // gives null, which both accessors turn into false.
    const double* slot(std::string_view name) const {
        if (name == "x") return &x_;
        if (name == "y") return &y_;
        if (name == "scaleX") return &sx_;
        if (name == "scaleY") return &sy_;
        if (name == "rotation") return &r_;
        if (name == "alpha") return &a_;
        return nullptr;
    }
    double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, r_ = 0, a_ = 1;
};

void BM_AdvanceRunningTweens(benchmark::State& state) {
    using namespace engine::tween;
    const auto count = static_cast<int>(state.range(0));
    TweenManager tweens;
    tweens.advance(0);
    std::vector<std::shared_ptr<Target>> targets;
    for (int i = 0; i < count; ++i) {
        // Each tween gets its own target, so no two write the same property.
        targets.push_back(std::make_shared<Target>());
        // A mix of what the game runs: moves, endless yoyo pulses, elastic and back easing.
        TweenOptions o;
        // With 5000 tweens, each of the four kinds gets 1250.
        switch (i % 4) {
        case 0: o.ease(Ease::quadOut()); break;
        case 1: o.ease(Ease::backOut(2)).repeat(-1).yoyo(); break;
        case 2: o.ease(Ease::elasticOut(1, 0.45)).repeat(-1); break;
        case 3: o.ease(Ease::linear()).repeat(-1).repeatDelay(0.5); break;
        }
        // The quadOut tweens do not repeat, so the very long duration is what keeps them running
        // while the loop is timed.
        tweens.to(targets.back(), 1e6, {{"x", 500}, {"y", 300}}, o);
    }
    double now = 0;
    tweens.advance(now += 1000.0 / 24);  // every tween has started
    // Time carries on from the untimed step, from about 41.7 to 83.3 and so on, never backwards.
    for (auto _ : state) tweens.advance(now += 1000.0 / 24);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
