#include "engine/testing/Harness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/system/MainQueue.hpp"
#include "engine/system/Random.hpp"

namespace engine::testing {
namespace {
std::map<std::uint64_t, std::function<void()>>& resetHooks() {
    static std::map<std::uint64_t, std::function<void()>> hooks;
    return hooks;
}
std::uint64_t nextResetHook = 1;
}  // namespace

std::uint64_t Harness::addResetHook(std::function<void()> hook) {
    auto id = nextResetHook++;
    resetHooks()[id] = std::move(hook);
    return id;
}

void Harness::removeResetHook(std::uint64_t id) { resetHooks().erase(id); }

std::filesystem::path Harness::sourceAssets() {
#ifdef LT_SOURCE_DIR
    return std::filesystem::path(LT_SOURCE_DIR) / "assets";
#else
    return "assets";
#endif
}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(std::move(options)) {
    trace_ = std::make_unique<system::TraceCapture>();
    resetGlobals();
    system::Random::global().seed(options_.seed);
    clock_ = std::make_shared<system::ManualClock>();
    engine_ = std::make_unique<Engine>(clock_);
    engine_->stage().setSize(options_.stageWidth, options_.stageHeight);
    engine_->stage().setInputMode(options_.inputMode);
    if (!options_.assets.empty()) {
        auto errors = engine_->loadAssets(options_.assets);
        for (auto& e : errors) ADD_FAILURE() << "asset error: " << e;
    }
    if (options_.boot) options_.boot(*engine_);
}

Harness::~Harness() {
    engine_.reset();
    resetGlobals();
}

void Harness::resetGlobals() {
    system::MainQueue::global().clear();
    Library::main().clearSymbols();
    Library::main().unbindAll();
    auto hooks = resetHooks();
    for (auto& [id, h] : hooks) h();
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        clock_->advance(engine_->frameIntervalMs());
        engine_->runFrame();
    }
}

void Harness::advanceMs(double ms) {
    double end = clock_->nowMs() + ms;
    double step = engine_->frameIntervalMs();
    while (clock_->nowMs() + step <= end + 1e-9) frames(1);
    clock_->set(end);
}

bool Harness::runUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        frames(1);
    }
    return pred();
}

std::shared_ptr<DisplayObject> Harness::find(std::string_view path) const {
    std::shared_ptr<DisplayObject> cur = engine_->stageShared();
    if (path.rfind("stage/", 0) == 0) path.remove_prefix(6);
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        auto* c = cur->asContainer();
        if (!c) return nullptr;
        cur = c->getChildByName(part);
        if (!cur) return nullptr;
    }
    return cur;
}

std::shared_ptr<DisplayObject> Harness::require(std::string_view path) const {
    auto obj = find(path);
    if (!obj) ADD_FAILURE() << "no display object at path '" << path << "'";
    return obj;
}

Point Harness::stageCenterOf(std::string_view path) const {
    auto obj = require(path);
    if (!obj) return {NAN, NAN};
    Rect b = obj->getBounds(&engine_->stage());
    return {b.x + b.width / 2, b.y + b.height / 2};
}

void Harness::press(Point design, int id) {
    Point p = toStage(design);
    if (stage().inputMode() == InputMode::Touch) stage().touchBegin(id, p);
    else stage().mouseDown(p);
}

void Harness::move(Point design, int id) {
    Point p = toStage(design);
    if (stage().inputMode() == InputMode::Touch) stage().touchMove(id, p);
    else stage().mouseMove(p);
}

void Harness::release(Point design, int id) {
    Point p = toStage(design);
    if (stage().inputMode() == InputMode::Touch) stage().touchEnd(id, p);
    else stage().mouseUp(p);
}

void Harness::tap(Point design, int id) {
    press(design, id);
    release(design, id);
}

// Path forms aim at stage points found from the tree; the design mapping is
// not applied to them.
void Harness::pressPath(std::string_view path, int id) {
    Point p = stageCenterOf(path);
    if (std::isnan(p.x)) return;
    if (stage().inputMode() == InputMode::Touch) stage().touchBegin(id, p);
    else stage().mouseDown(p);
}

void Harness::releasePath(std::string_view path, int id) {
    Point p = stageCenterOf(path);
    if (std::isnan(p.x)) return;
    if (stage().inputMode() == InputMode::Touch) stage().touchEnd(id, p);
    else stage().mouseUp(p);
}

void Harness::tapPath(std::string_view path, int id) {
    Point p = stageCenterOf(path);
    if (std::isnan(p.x)) return;
    if (stage().inputMode() == InputMode::Touch) {
        stage().touchBegin(id, p);
        stage().touchEnd(id, p);
    } else {
        stage().mouseDown(p);
        stage().mouseUp(p);
    }
}

void Harness::drag(Point from, Point to, int steps, int id, int framesBetween) {
    press(from, id);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, id);
        if (framesBetween > 0) frames(framesBetween);
    }
    release(to, id);
}

void Harness::dragPath(std::string_view fromPath, Point to, int steps, int id, int framesBetween) {
    auto obj = require(fromPath);
    if (!obj) return;
    Rect b = obj->getBounds(&engine_->stage());
    Point fromStage{b.x + b.width / 2, b.y + b.height / 2};
    // Work in stage space: map `to` once and send raw stage input.
    Point toStage = this->toStage(to);
    auto send = [&](int phase, Point p) {
        bool touch = stage().inputMode() == InputMode::Touch;
        if (phase == 0) touch ? stage().touchBegin(id, p) : stage().mouseDown(p);
        else if (phase == 1) touch ? stage().touchMove(id, p) : stage().mouseMove(p);
        else touch ? stage().touchEnd(id, p) : stage().mouseUp(p);
    };
    send(0, fromStage);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        send(1, {fromStage.x + (toStage.x - fromStage.x) * t, fromStage.y + (toStage.y - fromStage.y) * t});
        if (framesBetween > 0) frames(framesBetween);
    }
    send(2, toStage);
}

}  // namespace engine::testing
