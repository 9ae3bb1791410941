/*
 * Emits, moves and recycles a fixed pool of item views according to a keyed configuration. create
 * merges the caller's values over the defaults and then fills the pool; start emits a first burst
 * and hooks the frame event. Each frame then updates the timers, emits if allowed, ticks the live
 * particles and returns the views of ended ones to the pool. A view is thus either in the pool and
 * hidden, or held by one live particle. Once stopped and empty, the system finishes for good and
 * leaves its parent.
 */
#include "game/effect/ParticleSystem.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/display/MovieClip.hpp"
#include "engine/events/Event.hpp"
#include "engine/system/Random.hpp"
#include "engine/system/Trace.hpp"
#include "game/effect/ParticleItem.hpp"
#include "game/support/getTimer.hpp"

namespace game {
namespace {

using Defaults = std::vector<std::pair<const char*, ParticleSystem::Value>>;

// Keys that take effect, with their defaults.
const Defaults& effectiveDefaults() {
    // Serves twice: as the starting configuration, and as the fallback in num() when a stored
    // value is not a finite number.
    static const Defaults d = {
        {"emitter", ParticleSystem::XY{0, 0}},
        {"emitterVariance", ParticleSystem::XY{10, 2}},
        {"emitAngle", -90},
        {"emitAngleVariance", 30},
        {"speed", 100},
        {"gravity", ParticleSystem::XY{0, 40}},
        {"lifespan", 5000},
        {"lifespanVariance", 700},
        {"startAlpha", 0.8},
        {"endAlpha", 1},
        {"startScale", 1},
        {"startScaleVars", 0},
        {"endScale", 1},
        {"endScaleVars", 0},
        {"fadeOut", 0},
        {"minX", ""},
        {"maxX", ""},
        {"minY", ""},
        {"maxY", ""},
        {"maxParticles", 50},
        {"startParticles", 10},
        {"createInterval", 100},
        {"createVars", 50},
    };
    return d;
}

// Keys that are known and stored but change nothing (callers pass some of them).
const Defaults& inertDefaults() {
    // Stored so that applyConfig recognises these keys and gives no warning for them.
    static const Defaults d = {
        {"duration", -1},
        {"speedVariance", 0},
        {"startAlphaVariance", 0},
        {"endAlphaVariance", 0},
        {"startSize", 20},
        {"startSizeVariance", 0},
        {"endSize", 20},
        {"endSizeVariance", 0},
        {"startRotation", 0},
        {"startRotationVariance", 0},
        {"endRotation", 0},
        {"endRotationVariance", 0},
        {"rotatePerSecond", 30},
        {"rotatePerSecondVariance", 10},
        {"startRed", 255},
        {"startGreen", 255},
        {"startBlue", 255},
        {"endRed", 255},
        {"endGreen", 255},
        {"endBlue", 255},
        {"startRedVariance", 0},
        {"startGreenVariance", 0},
        {"startBlueVariance", 0},
        {"endRedVariance", 0},
        {"engGreenVariance", 0},
        {"endBlueVariance", 0},
        {"radialAcceleration", 0},
        {"radialAccelerationVariance", 0},
        {"tangentialAcceleration", 0},
        {"tangentialAccelerationVariance", 0},
        {"emitterType", 0},
        {"maxRadius", -1},
        {"maxRadiusVariance", 30},
        {"minRadius", 20},
        {"minRadiusVariance", 10},
        {"blendFactorSource", "one"},
        {"blendFactorDestination", "oneMinusSourceAlpha"},
    };
    return d;
}

bool isPointKey(std::string_view key) { return key == "emitter" || key == "emitterVariance" || key == "gravity"; }

// v + (0.5 - u) * s, u uniform in [0, 1).
double spread(double v, double s) { return v + (0.5 - engine::system::Random::global().next()) * s; }

}  // namespace

const std::string& ParticleSystem::Value::text() const {
    // The method returns a reference, so the case without text needs a string that outlives the
    // call.
    static const std::string empty;
    return isText() ? std::get<std::string>(v_) : empty;
}

ParticleSystem::ItemClass::ItemClass(std::string symbol)
    : name_(symbol), factory_([symbol] { return engine::Library::main().create(symbol); }) {}

std::string ParticleSystem::unknownKeyWarning(std::string_view key) {
    return "WARNING:无法识别的参数 [ " + std::string(key) + " ]";
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(ItemClass itemClass, const Config& config) {
    auto system = std::make_shared<ParticleSystem>(Key{}, std::move(itemClass));
    // Must come before buildPool, which reads maxParticles to size the pool.
    system->applyConfig(config);
    system->buildPool();
    return system;
}

ParticleSystem::ParticleSystem(Key, ItemClass itemClass) : itemDef(std::move(itemClass)) {
    // Particles are decoration: presses go through them to what lies below.
    setMouseEnabled(false);
    setMouseChildren(false);
    // The defaults go in first, because applyConfig tells known from unknown keys by what is
    // already stored.
    for (const auto& [k, v] : effectiveDefaults()) _config.emplace(k, v);
    for (const auto& [k, v] : inertDefaults()) _config.emplace(k, v);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::applyConfig(const Config& config) {
    for (const auto& [key, value] : config) {
        auto it = _config.find(key);
        if (it == _config.end()) {
            engine::system::trace(unknownKeyWarning(key));
            _config.insert_or_assign(key, value);
            continue;
        }
        if (isPointKey(key) && value.isPoint() && it->second.isPoint()) {
            // Merged by coordinate, so a point may give just one: gravity with only y 80 over the
            // default (0, 40) becomes (0, 80).
            XY merged = it->second.point();
            const XY given = value.point();
            if (given.x) merged.x = given.x;
            if (given.y) merged.y = given.y;
            it->second = merged;
        } else {
            // The type is not checked here. A wrong one is dealt with on reading: num() falls back
            // to the default, point() to zero and bound() to no limit.
            it->second = value;
        }
    }
}

void ParticleSystem::buildPool() {
    const int n = count("maxParticles");
    for (int i = 0; i < n; ++i) {
        auto view = itemDef.create();
        // An item that cannot be made is skipped, so the pool may hold fewer views than
        // maxParticles.
        if (!view) continue;
        view->cacheAsBitmap = true;
        // Window frames draw particles of one look from one shared sprite.
        view->cacheAsSprite = true;
        // Pooled views stay children the whole time, and emission only switches their visibility.
        // The display order therefore does not change as particles come and go.
        view->setVisible(false);
        addChild(view);
        particlePools.push_back(std::move(view));
    }
}

const ParticleSystem::Value* ParticleSystem::configValue(std::string_view key) const {
    auto it = _config.find(key);
    return it == _config.end() ? nullptr : &it->second;
}

double ParticleSystem::num(std::string_view key) const {
    const Value* v = configValue(key);
    if (!v || !v->isNumber() || !std::isfinite(v->number())) {
        // A text or point where a number belongs, or NaN: the default counts.
        for (const auto& [k, d] : effectiveDefaults())
            if (key == k) return d.isNumber() ? d.number() : 0.0;
        return 0.0;
    }
    return v->number();
}

engine::Point ParticleSystem::point(std::string_view key) const {
    const Value* v = configValue(key);
    XY p = v && v->isPoint() ? v->point() : XY{};
    auto finite = [](const std::optional<double>& d) { return d && std::isfinite(*d) ? *d : 0.0; };
    return {finite(p.x), finite(p.y)};
}

std::optional<double> ParticleSystem::bound(std::string_view key) const {
    const Value* v = configValue(key);
    // Text, a point or NaN means no limit on that side; the text defaults of the four limits rely
    // on this.
    if (!v || !v->isNumber() || std::isnan(v->number())) return std::nullopt;
    return v->number();
}

int ParticleSystem::count(std::string_view key) const {
    const double v = num(key);
    if (!(v > 0)) return 0;
    // Capped before the cast to stay within int; a fraction is dropped, so 2.9 counts as 2.
    return v >= double(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

void ParticleSystem::setEmitter(engine::Point p) { _config.insert_or_assign("emitter", XY{p.x, p.y}); }

void ParticleSystem::start(int durationMs) {
    if (finished_) return;
    // On a system already started this only lifts a stop. The new duration is ignored, and neither
    // the elapsed time nor the first burst starts over.
    if (isStarting_) {
        isStopped_ = false;
        return;
    }
    isStopped_ = false;
    createInterval = 0;
    duration = durationMs;
    totalTimes = 0;
    isStarting_ = true;
    // Emitted at once, so the first particles do not wait for a frame. The stamp is taken
    // afterwards so that the first delta counts from here.
    emit(count("startParticles"));
    lastStamp = getTimer();
    hook();
}

// Holds back emission and the final clean-up only: live particles keep moving and the elapsed time
// keeps counting.
void ParticleSystem::pause(bool paused) { paused_ = paused; }

// Ends emission, not the system. Live particles play out, and onFrame finishes once none is left.
void ParticleSystem::stop() { isStopped_ = true; }

void ParticleSystem::hook() {
    // A listener id of 0 stands for not hooked, so a repeated call cannot add a second frame
    // listener.
    if (frameListener_ || finished_) return;
    frameListener_ = addEventListener(engine::Event::ENTER_FRAME, weak_from_this(), [this](engine::Event&) { onFrame(); });
}

void ParticleSystem::unhook() {
    if (!frameListener_) return;
    removeEventListener(engine::Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
}

void ParticleSystem::emit(int n) {
    // An empty pool ends the burst early, so the views made in buildPool cap the number of live
    // particles.
    for (int i = 0; i < n && !particlePools.empty(); ++i) emitOne();
}

void ParticleSystem::emitOne() {
    if (particlePools.empty()) return;
    // Taken from the front and returned at the back, so the view that has rested longest is used
    // next.
    std::shared_ptr<engine::DisplayObject> view = std::move(particlePools.front());
    particlePools.pop_front();

    if (auto* clip = view->asMovieClip()) clip->gotoAndStop(1);
    if (auto* item = dynamic_cast<ParticleItem*>(view.get())) item->reset();

    const double s = spread(num("startScale"), num("startScaleVars"));
    const Value* endScaleValue = configValue("endScale");
    // An empty text as the end scale keeps the scale drawn for the start, so the particle neither
    // grows nor shrinks even when the start scale varies.
    const double e = endScaleValue && endScaleValue->isText() && endScaleValue->text().empty()
                         ? s
                         : spread(num("endScale"), num("endScaleVars"));

    const engine::Point at = point("emitter");
    const engine::Point var = point("emitterVariance");
    view->setPosition(spread(at.x, var.x), spread(at.y, var.y));

    const double direction = spread(num("emitAngle"), num("emitAngleVariance")) * std::numbers::pi / 180.0;
    const std::uint32_t life = Particle::wholeLife(spread(num("lifespan"), num("lifespanVariance")));
    const double fade = num("fadeOut");
    // Capped before the cast, since a double beyond the 64-bit range cannot be converted.
    const std::int64_t fadeMs = fade > 0 ? static_cast<std::int64_t>(std::min(fade, 9.0e15)) : 0;

    view->setVisible(true);
    particles.emplace_back(view, direction, num("speed"), point("gravity"), life, num("startAlpha"), num("endAlpha"),
                           s, e, fadeMs, bound("minX"), bound("minY"), bound("maxX"), bound("maxY"));
}

void ParticleSystem::onFrame() {
    if (finished_) return;
    const std::uint32_t now = getTimer();
    // Unsigned, so the delta stays right when the millisecond counter wraps.
    const std::uint32_t dt = now - lastStamp;
    lastStamp = now;
    totalTimes += dt;
    createInterval -= dt;

    // Only a positive duration runs out. A negative one emits until stop; 0 allows no timed
    // emission but still refills to startParticles.
    if (duration > 0 && totalTimes > duration) isStopped_ = true;

    if (!isStopped_ && !paused_) {
        const int live = static_cast<int>(particles.size());
        const int startCount = count("startParticles");
        // Below the starting count the gap is filled at once, without waiting for the interval: 7
        // live of 10 emits 3.
        if (live < startCount) {
            emit(startCount - live);
        } else if (createInterval <= 0 && (duration < 0 || totalTimes < duration) && live < count("maxParticles")) {
            emitOne();
            // Drawn anew and not added to the remainder, so at most one timed particle appears per
            // frame. With an interval of 100 and 40 ms frames the countdown runs 60, 20, -20 and
            // emits on the third frame.
            createInterval = spread(num("createInterval"), num("createVars"));
        }
    }

    // Newest to oldest, those just emitted included; an ended particle's view
    // goes back to the pool in that order.
    for (auto it = particles.rbegin(); it != particles.rend(); ++it) {
        it->tick(dt);
        if (it->isOver()) {
            it->view->setVisible(false);
            particlePools.push_back(it->view);
        }
    }
    // Erased only after the loop, because removing elements inside it would invalidate the
    // iterator.
    std::erase_if(particles, [](const Particle& p) { return p.isOver(); });

    // While paused, a stopped and empty system stays alive; it finishes on the first frame after
    // the pause.
    if (paused_) return;
    if (particles.empty() && isStopped_) finish();
}

void ParticleSystem::finish() {
    if (finished_) return;
    // Final: start, hook and onFrame all return early from now on. Set first, so a nested call
    // during the removals below does nothing.
    finished_ = true;
    unhook();
    particles.clear();
    particlePools.clear();
    removeChildren();
    // Comes last, since the parent may hold the last reference to this system.
    removeFromParent();
}

// Unlike stop, this cuts off live particles at once.
void ParticleSystem::destroy() { finish(); }

}  // namespace game
