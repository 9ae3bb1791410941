#pragma once
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/library/Library.hpp"
#include "game/effect/Particle.hpp"

namespace game {

// A self-removing particle emitter: a display container that owns a fixed pool
// of item views of one class and, once started, emits them from its emitter
// with randomised position, direction, life and scale, moves them, changes
// their opacity and scale over their life, and leaves its parent once it is
// stopped, not paused and its last particle has ended.
//
//   auto pour = ParticleSystem::create<SugarItem>({{"emitAngle", 90}, {"gravity", ParticleSystem::XY{0, 0}},
//                                                  {"maxY", 800}, {"endScale", ""}});
//   view->addChild(pour);
//   pour->setEmitter(tool->position());
//   pour->start();          // later: pause(true) / pause(false) / stop()
//
// Time: the system hears every display frame ("enterFrame", on the stage or
// not) and advances by the engine clock's whole milliseconds since the
// previous frame, whatever the game's Ticker does.
//
// Input: the system and its particles take no pointer input (mouseEnabled
// and mouseChildren false), so a pour or steam over a tool never swallows the
// press meant for it.
//
// Ownership: the parent holds the system; the frame listener holds it weakly.
// A system that is paused when it runs dry keeps listening until it is
// un-paused, so whoever owns one (a step) calls destroy() when it is done with
// it: no frame listener outlives its owner. destroy() is idempotent and safe
// from inside any callback.
//
// Random draws come from engine::system::Random::global(); a spread s around v
// is drawn as v + (0.5 - u) * s.
class ParticleSystem : public engine::Sprite {
    struct Key {};

public:
    // A point value of the configuration; a field left empty keeps the
    // default's field ({"emitter", XY::onlyY(300)} moves only y).
    struct XY {
        std::optional<double> x;
        std::optional<double> y;
        static XY onlyX(double v) { return {v, std::nullopt}; }
        static XY onlyY(double v) { return {std::nullopt, v}; }
    };

    // One configuration value: a number, a text (the empty text "" means
    // "none" for the bounds and "own start scale" for endScale) or a point.
    class Value {
    public:
        Value(double v) : v_(v) {}               // NOLINT: implicit, so {"speed", 200} reads naturally
        Value(int v) : v_(double(v)) {}          // NOLINT
        Value(const char* s) : v_(std::string(s)) {}  // NOLINT
        Value(std::string s) : v_(std::move(s)) {}    // NOLINT
        Value(XY p) : v_(p) {}                   // NOLINT
        Value(engine::Point p) : v_(XY{p.x, p.y}) {}  // NOLINT

        bool isNumber() const { return std::holds_alternative<double>(v_); }
        bool isText() const { return std::holds_alternative<std::string>(v_); }
        bool isPoint() const { return std::holds_alternative<XY>(v_); }
        double number() const { return isNumber() ? std::get<double>(v_) : 0.0; }
        const std::string& text() const;
        XY point() const { return isPoint() ? std::get<XY>(v_) : XY{}; }

    private:
        std::variant<double, std::string, XY> v_;
    };

    // The caller's configuration object: keys in the caller's order.
    using Config = std::vector<std::pair<std::string, Value>>;

    // The class of the item views: a factory called once per pooled view.
    // ItemClass::of<SugarItem>() constructs a code-drawn item; for a class
    // bound to a library symbol (one with a static SYMBOL and bind()) it makes
    // the symbol through Library::main(), binding the class first when needed.
    // A symbol name alone ("TPL_STAR_ITEM") makes that library clip.
    class ItemClass {
    public:
        using Factory = std::function<std::shared_ptr<engine::DisplayObject>()>;

        ItemClass(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}
        ItemClass(const char* symbol) : ItemClass(std::string(symbol)) {}  // NOLINT: implicit, as a class name
        ItemClass(std::string symbol);                                     // NOLINT

        template <class T>
            requires std::derived_from<T, engine::DisplayObject>
        static ItemClass of() {
            if constexpr (requires(engine::Library& l) {
                              { T::SYMBOL } -> std::convertible_to<const char*>;
                              T::bind(l);
                          }) {
                return ItemClass(T::SYMBOL, [] {
                    engine::Library& lib = engine::Library::main();
                    if (!lib.isBound(T::SYMBOL)) T::bind(lib);
                    return std::static_pointer_cast<engine::DisplayObject>(lib.create<T>(T::SYMBOL));
                });
            } else {
                return ItemClass(typeid(T).name(), [] { return std::static_pointer_cast<engine::DisplayObject>(std::make_shared<T>()); });
            }
        }

        const std::string& name() const { return name_; }
        // A new view, or null when it cannot be made (traced by the library).
        std::shared_ptr<engine::DisplayObject> create() const { return factory_ ? factory_() : nullptr; }

    private:
        std::string name_;
        Factory factory_;
    };

    // Builds the configuration (defaults overlaid with `config`) and the pool
    // of maxParticles hidden views; nothing moves until start().
    static std::shared_ptr<ParticleSystem> create(ItemClass itemClass, const Config& config = {});
    template <class T>
        requires std::derived_from<T, engine::DisplayObject>
    static std::shared_ptr<ParticleSystem> create(const Config& config = {}) {
        return create(ItemClass::of<T>(), config);
    }
    ParticleSystem(Key, ItemClass itemClass);
    ~ParticleSystem() override;

    // The emission centre becomes a copy of `p` (system coordinates); live
    // particles keep their course.
    void setEmitter(engine::Point p);
    // The first call starts emitting for `durationMs` (-1: endless; 0: only the
    // top-up, never stopping by itself). A later call resumes a stopped system
    // that has not finished, with the first call's duration and the time
    // already run; on a running system it does nothing (it lifts no pause).
    void start(int durationMs = -1);
    // While true nothing is emitted, not even the top-up; live particles go on
    // moving and ending, and the system does not finish.
    void pause(bool paused);
    // Ends emission; the system finishes once no particle is live and it is
    // not paused.
    void stop();
    // Finishes now: the frame listener is dropped, every view removed and the
    // system taken from its parent. Idempotent; a destroyed system is spent.
    void destroy();

    // True once start() has been called.
    bool isStarting() const { return isStarting_; }
    bool isStopped() const { return isStopped_; }
    bool isPaused() const { return paused_; }
    // Finished by running dry or by destroy(): spent, no views, no listener.
    bool isFinished() const { return finished_; }
    // Whether the frame listener is hooked (from the first start to the finish).
    bool isHooked() const { return frameListener_ != 0; }

    // The merged configuration, every known key included.
    const std::map<std::string, Value, std::less<>>& config() const { return _config; }
    const Value* configValue(std::string_view key) const;
    // Live particles in emission order, and the idle views (front is next).
    const std::vector<Particle>& liveParticles() const { return particles; }
    const std::deque<std::shared_ptr<engine::DisplayObject>>& pool() const { return particlePools; }
    const ItemClass& itemClass() const { return itemDef; }
    // Milliseconds run since the first start.
    std::int64_t totalTime() const { return totalTimes; }

    // The warning traced for a key outside the known lists.
    static std::string unknownKeyWarning(std::string_view key);

private:
    void applyConfig(const Config& config);
    void buildPool();
    void hook();
    void unhook();
    void onFrame();
    // Emits up to n particles (fewer when the pool runs out).
    void emit(int n);
    void emitOne();
    void finish();

    double num(std::string_view key) const;
    engine::Point point(std::string_view key) const;
    // A bound key: "" (or any text) is none.
    std::optional<double> bound(std::string_view key) const;
    int count(std::string_view key) const;

    std::map<std::string, Value, std::less<>> _config;
    std::deque<std::shared_ptr<engine::DisplayObject>> particlePools;
    ItemClass itemDef;
    std::vector<Particle> particles;
    std::uint32_t lastStamp = 0;
    double createInterval = 0;
    std::int64_t totalTimes = 0;
    int duration = -1;
    bool isStarting_ = false;
    bool isStopped_ = false;
    bool paused_ = false;
    bool finished_ = false;
    engine::ListenerId frameListener_ = 0;
};

}  // namespace game
