#pragma once
// Internal to engine/tween: the animations a TweenManager runs. Not for game code.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/PropertyTarget.hpp"
#include "engine/tween/Callback.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenOptions.hpp"

namespace engine::tween {
class TweenManager;
}

namespace engine::tween::detail {

inline constexpr double kInfinite = std::numeric_limits<double>::infinity();

// Seconds from an option to milliseconds; negative, NaN and infinite count as 0.
inline double toMs(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds * 1000 : 0; }

// Common timing of repeating animations: `delayMs`, then (repeat + 1) plays of
// `durMs` with `repeatDelayMs` between them; repeat < 0 repeats without end.
struct Timing {
    double delayMs = 0;
    double durMs = 0;
    double repeatDelayMs = 0;
    int repeat = 0;

    double activeMs() const {
        if (repeat < 0 || !std::isfinite(durMs)) return kInfinite;
        return durMs * (repeat + 1) + repeatDelayMs * repeat;
    }
    double totalMs() const { return delayMs + activeMs(); }
};

// An animation. Top-level nodes live in the manager, the others in the
// sequence that holds them; nothing else owns one, so a node is destroyed only
// when its owner drops it outside of any of its callbacks.
class Node : public std::enable_shared_from_this<Node> {
public:
    explicit Node(TweenManager* m) : manager(m) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Moves to `elapsedMs` after the node's place in time (its creation for a
    // top-level node, its slot for an item of a sequence). True once it has
    // ended (for an item: in the sequence's current play).
    virtual bool advanceTo(double elapsedMs) = 0;
    // Jumps to the end now, running the callbacks that the rest would run.
    virtual void finishNow() = 0;
    // Ends for good, without callbacks.
    virtual void kill() { dead = true; }
    // Back to before its start, for the next play of the sequence that holds it.
    virtual void rewind() { done = false; }
    virtual double totalMs() const = 0;
    // The call of a delayed call; null for tweens and sequences.
    virtual const Callback* delayedCall() const { return nullptr; }

    bool alive() const { return !dead && !done; }

    TweenManager* manager;
    double startMs = std::numeric_limits<double>::quiet_NaN();
    bool inSequence = false;
    bool dead = false;
    bool done = false;

protected:
    // Runs a callback; true when the node is still alive afterwards.
    bool fire(const Callback& cb) {
        cb();
        return alive();
    }
};

class PropertyTween final : public Node {
public:
    enum Kind { To, From, FromTo };

    struct Prop {
        std::string name;
        double start = 0;
        double end = 0;
        bool hasStart = false;
        bool hasEnd = false;
        bool live = true;
    };

    PropertyTween(TweenManager* m, std::shared_ptr<PropertyTarget> t, const TweenOptions& opts, double durationSec);
    ~PropertyTween() override;

    bool advanceTo(double elapsedMs) override;
    void finishNow() override;
    void kill() override;
    void rewind() override;
    double totalMs() const override { return timing.totalMs(); }

    // Started and neither ended nor killed: the tweens a newer one overwrites.
    bool running() const { return started && alive(); }
    // Stops moving the named property; false when no property is left.
    bool dropProperty(const std::string& name);
    // Shows the start values (at creation, for immediate rendering).
    void renderStart();

    std::shared_ptr<PropertyTarget> target;
    const PropertyTarget* key;  // the target's address, also after it is released
    std::vector<Prop> props;
    Timing timing;
    Ease ease;
    bool yoyo = false;
    Callback onStart, onUpdate, onRepeat, onComplete;
    bool started = false;
    bool indexed = false;

private:
    void begin();
    void render(double progress, bool reversed);
    void renderFinal();
    bool endPass();

    double lastCycle_ = 0;
};

class CallNode final : public Node {
public:
    CallNode(TweenManager* m, double delayMs, Callback cb) : Node(m), delayMs_(delayMs), cb_(std::move(cb)) {}

    bool advanceTo(double elapsedMs) override;
    void finishNow() override;
    double totalMs() const override { return delayMs_; }
    const Callback* delayedCall() const override { return &cb_; }

private:
    double delayMs_;
    Callback cb_;
};

class SequenceNode final : public Node {
public:
    SequenceNode(TweenManager* m, const SequenceOptions& opts);

    bool advanceTo(double elapsedMs) override;
    void finishNow() override;
    void kill() override;
    void rewind() override;
    double totalMs() const override { return timing.totalMs(); }

    // Places an item at the cursor (or where `at` said) and moves the cursor
    // past its end.
    void add(std::shared_ptr<Node> item);
    void wait(double ms);
    void placeNextAt(double ms) { nextAt_ = ms; }

    Timing timing;  // durMs grows as items are added
    Callback onStart, onUpdate, onRepeat, onComplete;

private:
    struct Item {
        double atMs;
        std::shared_ptr<Node> node;
    };
    void renderItems(double t);

    std::vector<Item> items_;
    double cursorMs_ = 0;
    std::optional<double> nextAt_;
    double cycle_ = 0;
    bool started_ = false;
};

}  // namespace engine::tween::detail
