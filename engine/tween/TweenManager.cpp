/*
 * Keeps the top-level animations in lists, moves them forward once per frame, and indexes property
 * tweens by target address. The creating calls build a node and pass it to adopt, while Sequence
 * gives its items to its own node instead. Ending has two stages: kill marks a node dead and lets
 * go of its target, and compact, or clear outside a frame, later drops the node. Operations that
 * may run callbacks hold a Busy, so targets released meanwhile are destroyed only when the
 * outermost one ends.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/system/Trace.hpp"
#include "engine/tween/TweenNodes.hpp"

namespace engine::tween {

using detail::CallNode;
using detail::Node;
using detail::PropertyTween;
using detail::SequenceNode;

TweenManager::Busy::Busy(TweenManager* m) : m_(m) {
    if (m_) ++m_->busy_;
}

TweenManager::Busy::~Busy() {
    // Scopes nest, as when a callback inside advance calls killTweensOf, so only the one that
    // brings the count back to 0 drains.
    if (!m_ || --m_->busy_ > 0) return;
    // A released target's destructor may release more (or start tweens): drain
    // until nothing is left.
    while (!m_->released_.empty()) {
        // The swap empties released_ before any destructor runs, so a nested release never appends
        // to the vector being destroyed.
        std::vector<std::shared_ptr<PropertyTarget>> batch;
        batch.swap(m_->released_);
        batch.clear();
    }
}

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    clear();
    // clear can leave nodes behind, for instance tweens started by a released target's destructor.
    // byTarget_ is declared after both lists and so is destroyed before them; a null manager keeps
    // the tweens' destructors from touching it.
    for (auto* list : {&roots_, &pending_})
        for (auto& n : *list) n->manager = nullptr;
}

TweenManager& TweenManager::global() {
    static TweenManager instance;
    return instance;
}

void TweenManager::release(std::shared_ptr<PropertyTarget> target) {
    // A target may be killed from within its own setNumber; parking the reference keeps the object
    // in existence until that call has returned.
    if (target && busy_ > 0) released_.push_back(std::move(target));
}

void TweenManager::adopt(const std::shared_ptr<Node>& node) {
    if (hasTime_) node->startMs = now_;
    (advancing_ ? pending_ : roots_).push_back(node);
}

std::shared_ptr<PropertyTween> TweenManager::makeTween(int kind, std::shared_ptr<PropertyTarget> target,
                                                       double durationSec, Props from, Props to,
                                                       const TweenOptions& opts) {
    if (!target) {
        system::trace("[tween] a tween without a target is ignored");
        return nullptr;
    }
    auto t = std::make_shared<PropertyTween>(this, std::move(target), opts, durationSec);
    auto finite = [](const PropValue& p) {
        if (std::isfinite(p.value)) return true;
        system::trace("[tween] property \"" + p.name + "\" has no finite value; it is not tweened");
        return false;
    };
    auto fromValue = [&](const std::string& name) -> const PropValue* {
        for (const auto& f : from)
            if (f.name == name) return &f;
        return nullptr;
    };
    if (kind == PropertyTween::From) {
        // The end values are the values now; immediate rendering then shows the
        // `from` values, so they must be read first.
        const bool immediate = opts.immediate.value_or(true);
        for (const auto& p : from) {
            if (!finite(p)) continue;
            PropertyTween::Prop prop{p.name, p.value, 0, true, false, true};
            if (immediate) {
                double v = 0;
                // Example: x stands at 10 and `from` says 0, so end becomes 10 and renderStart
                // then writes 0. Without immediate rendering hasEnd stays false and begin reads
                // the end value after the delay.
                if (!t->target->getNumber(p.name, v) || !std::isfinite(v)) {
                    system::trace("[tween] the target has no numeric property \"" + p.name + "\"; it is not tweened");
                    continue;
                }
                prop.end = v;
                prop.hasEnd = true;
            }
            t->props.push_back(std::move(prop));
        }
        if (immediate) t->renderStart();
    } else {
        for (const auto& p : to) {
            if (!finite(p)) continue;
            PropertyTween::Prop prop{p.name, 0, p.value, false, true, true};
            if (kind == PropertyTween::FromTo) {
                if (const PropValue* f = fromValue(p.name); f && finite(*f)) {
                    prop.start = f->value;
                    prop.hasStart = true;
                }
            }
            t->props.push_back(std::move(prop));
        }
        if (kind == PropertyTween::FromTo && opts.immediate.value_or(true)) t->renderStart();
    }
    // Indexed at creation, not at the start, so killTweensOf and isTweening also find tweens that
    // still wait out their delay.
    index(t.get());
    return t;
}

TweenHandle TweenManager::to(std::shared_ptr<PropertyTarget> target, double durationSec, Props to,
                             TweenOptions opts) {
    auto t = makeTween(PropertyTween::To, std::move(target), durationSec, {}, std::move(to), opts);
    if (!t) return {};
    adopt(t);
    return TweenHandle(t);
}

TweenHandle TweenManager::from(std::shared_ptr<PropertyTarget> target, double durationSec, Props from,
                               TweenOptions opts) {
    auto t = makeTween(PropertyTween::From, std::move(target), durationSec, std::move(from), {}, opts);
    if (!t) return {};
    adopt(t);
    return TweenHandle(t);
}

TweenHandle TweenManager::fromTo(std::shared_ptr<PropertyTarget> target, double durationSec, Props from, Props to,
                                 TweenOptions opts) {
    auto t = makeTween(PropertyTween::FromTo, std::move(target), durationSec, std::move(from), std::move(to), opts);
    if (!t) return {};
    adopt(t);
    return TweenHandle(t);
}

void TweenManager::set(const std::shared_ptr<PropertyTarget>& target, const Props& values) {
    if (!target) return;
    Busy busy(this);
    for (auto* t : tweensOf(target.get())) {
        if (!t->running()) continue;
        bool left = true;
        // Only the last result matters: dropped properties stay dropped, so it tells what is left
        // after all of them. An empty `values` kills nothing.
        for (const auto& v : values) left = t->dropProperty(v.name);
        if (!left) t->kill();
    }
    for (const auto& v : values)
        if (!target->setNumber(v.name, v.value))
            system::trace("[tween] the target has no numeric property \"" + v.name + "\"; it is not set");
}

TweenHandle TweenManager::delayedCall(double delaySec, Callback cb) {
    auto n = std::make_shared<CallNode>(this, detail::toMs(delaySec), std::move(cb));
    adopt(n);
    return TweenHandle(n);
}

Sequence TweenManager::sequence(SequenceOptions opts) {
    auto n = std::make_shared<SequenceNode>(this, opts);
    adopt(n);
    return Sequence(n);
}

void TweenManager::index(PropertyTween* t) {
    byTarget_[t->key].push_back(t);
    t->indexed = true;
}

// Looks up by key, as the address is all that is needed. A tween holds its target until after this
// removal, so an indexed address cannot already belong to another object.
void TweenManager::unindex(PropertyTween* t) {
    auto it = byTarget_.find(t->key);
    t->indexed = false;
    if (it == byTarget_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
    if (list.empty()) byTarget_.erase(it);
}

std::vector<PropertyTween*> TweenManager::tweensOf(const PropertyTarget* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return {};
    return it->second;
}

void TweenManager::overwrite(PropertyTween& newer) {
    for (auto* other : tweensOf(newer.key)) {
        // This spares waiting tweens and also finished items of a sequence, which need their
        // properties for the next play.
        if (other == &newer || !other->running()) continue;
        bool left = true;
        // Example: the older tween moves scaleX and scaleY, the newer one scaleX; the older goes
        // on with scaleY alone.
        for (const auto& p : newer.props)
            if (p.live) left = other->dropProperty(p.name);
        if (!left) other->kill();
    }
}

void TweenManager::killTweensOf(const PropertyTarget* target, bool complete) {
    if (!target) return;
    // Strong references, because a callback may call clear, which outside an advance drops the
    // nodes while this loop still needs them.
    std::vector<std::shared_ptr<Node>> held;
    for (auto* t : tweensOf(target)) held.push_back(t->shared_from_this());
    Busy busy(this);
    for (auto& n : held) {
        if (n->dead) continue;
        if (complete) n->finishNow();
        n->kill();
    }
}

bool TweenManager::isTweening(const PropertyTarget* target) const {
    for (auto* t : tweensOf(target))
        if (!t->dead) return true;
    return false;
}

void TweenManager::killCallsWhere(const std::function<bool(const Callback&)>& match) {
    Busy busy(this);
    // Only top-level nodes are visited, so calls placed in a sequence are not affected. Killed
    // nodes keep their slots until compact, as an advance may be walking roots_ by index.
    for (auto* list : {&roots_, &pending_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            Node& n = *(*list)[i];
            if (const Callback* cb = n.delayedCall(); cb && !n.dead && match(*cb)) n.kill();
        }
}

void TweenManager::advance(double nowMs) {
    if (advancing_) return;
    if (!hasTime_) {
        // There is no earlier time to fall back on yet, so the frame is skipped. Later, a
        // non-finite time leaves now_ as it is and the nodes are still visited.
        if (!std::isfinite(nowMs)) return;
        now_ = nowMs;
        hasTime_ = true;
    } else if (nowMs > now_ && std::isfinite(nowMs)) {
        now_ = nowMs;
    }
    Busy busy(this);
    advancing_ = true;
    // roots_ does not grow while advancing (new nodes wait in pending_), so
    // indexes and pointers into it stay valid through every callback.
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        Node* n = roots_[i].get();
        if (n->dead) continue;
        if (std::isnan(n->startMs)) n->startMs = now_;
        // Example: a node made at 1000 gets 250 in the frame at 1250. The kill gives up the target
        // and lets compact remove the node.
        if (n->advanceTo(now_ - n->startMs)) n->kill();
    }
    // compact may add to roots_ only now that the walk is over. `busy` is still held, so released
    // targets are destroyed after the lists are in order.
    advancing_ = false;
    compact();
}

void TweenManager::compact() {
    std::erase_if(roots_, [](const std::shared_ptr<Node>& n) { return n->dead; });
    for (auto& n : pending_)
        if (!n->dead) roots_.push_back(std::move(n));
    pending_.clear();
}

void TweenManager::clear() {
    {
        Busy busy(this);
        for (auto* list : {&roots_, &pending_})
            for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->kill();
        // During an advance the dead nodes must stay, because its loop still uses an index and a
        // raw pointer; compact removes them afterwards.
        if (!advancing_) {
            // Destroying nodes destroys their callbacks; none is running here.
            roots_.clear();
            pending_.clear();
        }
    }
    hasTime_ = false;
    now_ = 0;
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (auto* list : {&roots_, &pending_})
        for (const auto& node : *list) n += node->alive() ? 1 : 0;
    return n;
}

bool TweenHandle::active() const {
    auto n = node_.lock();
    return n && n->alive();
}

void TweenHandle::kill() {
    auto n = node_.lock();
    if (!n || n->dead) return;
    TweenManager::Busy busy(n->manager);
    n->kill();
}

void TweenHandle::complete() {
    auto n = node_.lock();
    if (!n || !n->alive()) return;
    TweenManager::Busy busy(n->manager);
    n->finishNow();
    n->kill();
}

// Returns null once the sequence has ended or been killed, which turns every further chained call
// except durationSec into a no-op.
std::shared_ptr<SequenceNode> Sequence::lockSequence() const {
    auto s = std::static_pointer_cast<SequenceNode>(node_.lock());
    if (!s || !s->alive() || !s->manager) return nullptr;
    return s;
}

Sequence& Sequence::to(std::shared_ptr<PropertyTarget> target, double durationSec, Props to, TweenOptions opts) {
    // The tween bypasses adopt, so its time comes from its slot in the sequence. A null target
    // adds nothing and leaves a preceding `at` in force for the next item.
    if (auto s = lockSequence())
        if (auto t = s->manager->makeTween(PropertyTween::To, std::move(target), durationSec, {}, std::move(to), opts))
            s->add(t);
    return *this;
}

Sequence& Sequence::from(std::shared_ptr<PropertyTarget> target, double durationSec, Props from,
                         TweenOptions opts) {
    // Unless immediate is false, end values are read and start values shown when the item is
    // added, not when its slot comes. With x at 0, `to` x 100 followed by `from` x 50 therefore
    // ends at 0.
    if (auto s = lockSequence())
        if (auto t = s->manager->makeTween(PropertyTween::From, std::move(target), durationSec, std::move(from), {},
                                           opts))
            s->add(t);
    return *this;
}

Sequence& Sequence::fromTo(std::shared_ptr<PropertyTarget> target, double durationSec, Props from, Props to,
                           TweenOptions opts) {
    if (auto s = lockSequence())
        if (auto t = s->manager->makeTween(PropertyTween::FromTo, std::move(target), durationSec, std::move(from),
                                           std::move(to), opts))
            s->add(t);
    return *this;
}

Sequence& Sequence::call(Callback cb) {
    if (auto s = lockSequence()) s->add(std::make_shared<CallNode>(s->manager, 0, std::move(cb)));
    return *this;
}

Sequence& Sequence::wait(double seconds) {
    if (auto s = lockSequence()) s->wait(detail::toMs(seconds));
    return *this;
}

Sequence& Sequence::at(double seconds) {
    if (auto s = lockSequence()) s->placeNextAt(detail::toMs(seconds));
    return *this;
}

double Sequence::durationSec() const {
    // There is no alive check, so an ended sequence still reports its length while its node
    // exists. Delay and repeats are not included.
    auto s = std::static_pointer_cast<SequenceNode>(node_.lock());
    return s ? s->timing.durMs / 1000 : 0;
}

}  // namespace engine::tween
