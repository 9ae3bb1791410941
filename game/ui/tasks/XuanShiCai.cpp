/*
 * Runs a search in which the player drags ingredient cards onto the outlines of a dish's recipe.
 * startFor() deals a new round with input off, and start() lets the player touch the cards. A
 * press moves the drag onto stage listeners, and the release goes to judge(), which either places
 * the card or sends it home. When the last ingredient is placed, a praise sound, the talk clip and
 * a delay lead to one COMPLETE event. An ingredient id is also the frame number that cards and
 * outlines show, so a match is a comparison of frames.
 */
#include "game/ui/tasks/XuanShiCai.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "engine/display/Stage.hpp"
#include "engine/library/Library.hpp"
#include "engine/system/Random.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/TPL_STAR_EFFECT1.hpp"
#include "game/controller/sound/SoundCtrller.hpp"

namespace game {
namespace {

const char* praiseVoice() { return engine::system::Random::global().next() < 0.5 ? "sd_great1" : "sd_great2"; }

}  // namespace

void XuanShiCai::bind(engine::Library& library) { library.bindClass<XuanShiCai>(SYMBOL); }

// The result points into the dish's data row and is not a copy; an unknown id gives null, which
// startFor() takes as "no search".
const XuanShiCai::Recipe* XuanShiCai::receips(std::string_view foodId) {
    const DishRow* dish = DishData::find(foodId);
    return dish ? &dish->ingredients : nullptr;
}

// Collects the named children once and remembers where each card rests. A missing child is only
// traced, so its array slot stays null and the other methods test for that before using it.
void XuanShiCai::onCreated() {
    MovieClip::onCreated();
    stop();

    auto self = sharedAs<XuanShiCai>();
    bool complete = true;
    for (int i = 0; i < CARDS; ++i) {
        auto& card = cards_[static_cast<std::size_t>(i)];
        card = getChild<engine::MovieClip>("op" + std::to_string(i + 1));
        if (!card) {
            complete = false;
            continue;
        }
        // Position and layer are taken before any drag can change them; flyHome() and startFor()
        // restore from here.
        homes_[static_cast<std::size_t>(i)] = {{card->x(), card->y()}, getChildIndex(card.get())};
        card->gotoAndStop(card->totalFrames());
        card->setMouseChildren(false);
        MouseTouch::addEventListener(*card, "mouseDown", &XuanShiCai::onCardPress, self);
    }
    for (int i = 0; i < INGREDIENTS; ++i) {
        auto& outline = outlines_[static_cast<std::size_t>(i)];
        outline = getChild<engine::MovieClip>("s" + std::to_string(i + 1));
        if (!outline) complete = false;
    }
    talk_ = getChild<engine::MovieClip>("talk");
    wrong_ = getChild<engine::MovieClip>("wrong");
    if (!complete || !talk_ || !wrong_)
        engine::system::trace("XuanShiCai: clip '" + symbolName() + "' lacks a card, an outline, 'talk' or 'wrong'");

    setInput(false);
    if (talk_) {
        talk_->stop();
        // The talk animation plays once: it stops whenever it comes back to frame 1.
        std::weak_ptr<engine::MovieClip> talk = talk_;
        talk_->addFrameScript(1, talk, [talk] {
            if (auto t = talk.lock()) t->stop();
        });
    }
    if (wrong_) {
        wrong_->gotoAndStop(1);
        wrong_->setVisible(false);
    }
    addEventListener(engine::Event::REMOVED_FROM_STAGE, &XuanShiCai::onRemovedFromStage, self);
}

void XuanShiCai::setInput(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

template <class T>
void XuanShiCai::shuffle(std::vector<T>& list) {
    // A uniform shuffle; a sort with a random comparator would be undefined
    // behaviour and skewed.
    std::shuffle(list.begin(), list.end(), engine::system::Random::global().generator());
}

// Deals a fresh round and may be called again in the middle of an old one. Input stays off until
// start().
void XuanShiCai::startFor(std::string_view foodId) {
    setInput(false);
    count_ = 0;
    completed_ = false;
    // The new number makes a praise callback from an earlier round stale, even when the lookup
    // below finds no recipe.
    ++search_;
    // Must run before the outlines are reset: an old placing tween that finished later would hide
    // an outline of the new round.
    destroy();
    const Recipe* recipe = receips(foodId);
    if (!recipe) {
        // With this flag off, presses are ignored even if start() turns input on.
        hasSearch_ = false;
        engine::system::trace("XuanShiCai: no recipe for '" + std::string(foodId) + "'");
        return;
    }
    hasSearch_ = true;
    recipe_ = *recipe;

    // Wrong cards come only from ids outside the recipe, so none of them can match an outline. At
    // least INGREDIENTS ids must remain after the filter, since that many are taken below.
    std::vector<int> distractors;
    for (int id = 1; id <= LAST_DISTRACTOR; ++id)
        if (std::find(recipe_.begin(), recipe_.end(), id) == recipe_.end()) distractors.push_back(id);
    shuffle(distractors);

    // With three ingredients, recipe 2, 5, 7 and shuffled distractors starting 1, 3, 4 put 2, 5,
    // 7, 1, 3, 4 into the list, which is then shuffled over the cards.
    std::vector<int> six(recipe_.begin(), recipe_.end());
    six.insert(six.end(), distractors.begin(), distractors.begin() + INGREDIENTS);
    shuffle(six);
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i]) cards_[i]->gotoAndStop(six[i]);

    // Shuffled apart from the cards, so a card's place gives no hint of its outline.
    std::vector<int> order(recipe_.begin(), recipe_.end());
    shuffle(order);
    for (std::size_t i = 0; i < outlines_.size(); ++i) {
        rigthOption_[i] = order[i];
        if (!outlines_[i]) continue;
        outlines_[i]->gotoAndStop(order[i]);
        // Scale, alpha and visibility undo a placing tween that was killed halfway or had already
        // hidden the outline.
        outlines_[i]->setScale(1);
        outlines_[i]->setAlpha(1);
        outlines_[i]->setVisible(true);
    }

    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (!cards_[i]) continue;
        cards_[i]->setPosition(homes_[i].pos);
        // Placed cards were switched off one by one in place(); turning input on for the whole
        // clip would not revive them.
        cards_[i]->setMouseEnabled(true);
    }
    if (wrong_) {
        wrong_->gotoAndStop(1);
        wrong_->setVisible(false);
    }
    if (talk_) {
        talk_->setVisible(true);
        talk_->gotoAndStop(1);
    }
}

void XuanShiCai::start() { setInput(true); }

// Ends the drag, the tweens and the pending completion call, but leaves the counters and the input
// state alone. It needs a living shared owner because of shared_from_this(), so it can't be called
// from the destructor.
void XuanShiCai::destroy() {
    unlistenStage();
    dragedItem_.reset();
    touchId_ = -1;
    for (const auto& card : cards_)
        if (card) engine::tween::killTweensOf(card);
    for (const auto& outline : outlines_)
        if (outline) engine::tween::killTweensOf(outline);
    engine::tween::killDelayedCallsTo(shared_from_this());
}

int XuanShiCai::cardIndex(const engine::MovieClip* card) const {
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i].get() == card) return static_cast<int>(i);
    return -1;
}

void XuanShiCai::onCardPress(engine::PointerEvent& e) {
    if (!hasSearch_) return;
    auto card = std::dynamic_pointer_cast<engine::MovieClip>(e.currentTargetObject());
    if (!card || cardIndex(card.get()) < 0) return;
    // A card caught while flying home stays with the finger.
    engine::tween::killTweensOf(card);
    dragedItem_ = card;
    touchId_ = e.pointId();
    // Raised above its siblings for the drag; flyHome() puts the old layer back.
    setChildIndex(card.get(), numChildren() - 1);
    listenStage();
}

void XuanShiCai::listenStage() {
    auto* stage = this->stage();
    if (!stage) return;
    auto self = sharedAs<XuanShiCai>();
    auto stageObj = stage->shared_from_this();
    if (auto old = stage_.lock(); old && old != stageObj) unlistenStage();
    // Remembered so that the listeners can still be taken off the same stage once this clip has
    // left it.
    stage_ = stageObj;
    MouseTouch::addEventListener(*stageObj, "mouseMove", &XuanShiCai::onStageMove, self);
    MouseTouch::addEventListener(*stageObj, "mouseUp", &XuanShiCai::onStageRelease, self);
}

void XuanShiCai::unlistenStage() {
    if (auto stage = stage_.lock()) {
        MouseTouch::removeEventListener(*stage, "mouseMove", &XuanShiCai::onStageMove, this);
        MouseTouch::removeEventListener(*stage, "mouseUp", &XuanShiCai::onStageRelease, this);
    }
    stage_.reset();
}

void XuanShiCai::onStageMove(engine::PointerEvent& e) {
    if (!dragedItem_) return;
    if (e.isTouch() && e.pointId() != touchId_) return;
    // Cards are children of this clip, so the stage point is converted to its coordinates first. A
    // local point of 300, 200 with an offset of 10, 20 puts the card at 290, 180.
    engine::Point local = globalToLocal({e.stageX, e.stageY});
    dragedItem_->setPosition(local.x - moveOffset.x, local.y - moveOffset.y);
}

void XuanShiCai::onStageRelease(engine::PointerEvent&) {
    unlistenStage();
    auto card = std::move(dragedItem_);
    dragedItem_.reset();
    touchId_ = -1;
    if (card) judge(card);
}

void XuanShiCai::onRemovedFromStage(engine::Event& e) {
    if (e.target() != this) return;
    // Leaving the stage mid-drag (Home) ends the drag unjudged.
    unlistenStage();
    dragedItem_.reset();
    touchId_ = -1;
}

// Only the outline showing the card's own frame can accept it. A recipe card dropped too far away,
// or on another outline, flies home without the wrong sound, which is kept for ids outside the
// recipe.
void XuanShiCai::judge(const std::shared_ptr<engine::MovieClip>& card) {
    const int f = card->currentFrame();
    for (std::size_t i = 0; i < outlines_.size(); ++i) {
        if (rigthOption_[i] != f || !outlines_[i]) continue;
        // Distance between the two registration points: 30 across and 40 down give 50, which snaps
        // only if SNAP_DISTANCE is greater than 50.
        const double d = std::hypot(card->x() - outlines_[i]->x(), card->y() - outlines_[i]->y());
        if (d < SNAP_DISTANCE) {
            place(card, outlines_[i]);
            return;
        }
    }
    if (std::find(recipe_.begin(), recipe_.end(), f) == recipe_.end())
        SoundCtrller::getInstance()->showFxNow("sd_wrong");
    flyHome(card);
}

void XuanShiCai::place(const std::shared_ptr<engine::MovieClip>& card,
                       const std::shared_ptr<engine::MovieClip>& outline) {
    // A placed card can't be picked up again, so it is counted once.
    card->setMouseEnabled(false);
    card->setPosition(outline->x(), outline->y());
    ++count_;

    std::weak_ptr<engine::MovieClip> weakOutline = outline;
    engine::tween::to(outline, 0.3, {{"scaleX", 1.2}, {"scaleY", 1.2}, {"alpha", 0.5}},
                      engine::tween::TweenOptions()
                          .ease(engine::tween::Ease::quadOut())
                          .onComplete(engine::tween::Callback(weakOutline, [](engine::MovieClip& o) {
                              o.setVisible(false);
                              o.setScale(1);
                              o.setAlpha(1);
                          })));

    if (auto stars = engine::Library::main().create<engine::MovieClip>(TPL_STAR_EFFECT1::SYMBOL)) {
        stars->setMouseEnabled(false);
        stars->setMouseChildren(false);
        stars->setPosition(outline->x(), outline->y());
        addChild(stars);
    }

    auto sounds = SoundCtrller::getInstance();
    if (count_ < INGREDIENTS) {
        sounds->showFxNow(praiseVoice());
    } else {
        // Input closes with the last card, before the praise ends, so nothing can be dragged while
        // the round finishes.
        setInput(false);
        // Copied by value, because search_ may have moved on by the time the sound ends.
        const int search = search_;
        sounds->showFx(praiseVoice(), 1,
                       engine::tween::Callback(std::weak_ptr<XuanShiCai>(sharedAs<XuanShiCai>()),
                                               [search](XuanShiCai& s) { s.onLastPraiseEnd(search); }),
                       true);
    }
}

void XuanShiCai::flyHome(const std::shared_ptr<engine::MovieClip>& card) {
    const int i = cardIndex(card.get());
    if (i < 0) return;
    const Home home = homes_[static_cast<std::size_t>(i)];
    std::weak_ptr<engine::MovieClip> weakCard = card;
    engine::tween::to(card, 0.2, {{"x", home.pos.x}, {"y", home.pos.y}},
                      engine::tween::TweenOptions()
                          .ease(engine::tween::Ease::backOut(1.5))
                          .onComplete(engine::tween::Callback(std::weak_ptr<XuanShiCai>(sharedAs<XuanShiCai>()), [weakCard, home](XuanShiCai& s) {
                              auto c = weakCard.lock();
                              if (!c || c->parent() != &s) return;
                              // The layer returns only on landing, so the card flies above the
                              // others. The clamp keeps the index valid if there are fewer
                              // children by then: layer 7 with 6 children becomes 5.
                              s.setChildIndex(c.get(), std::min(home.layer, s.numChildren() - 1));
                          })));
}

void XuanShiCai::onLastPraiseEnd(int search) {
    // A round started while the praise was playing has another number, so the old sound can't
    // complete it.
    if (search != search_) return;
    if (talk_) talk_->gotoAndPlay(1);
    engine::tween::delayedCall(COMPLETE_DELAY, engine::tween::Callback(sharedAs<XuanShiCai>(), &XuanShiCai::complete));
}

void XuanShiCai::complete() {
    if (completed_) return;
    // Set before dispatching, so a listener that calls startFor() keeps the cleared flag for its
    // new round.
    completed_ = true;
    dispatchEvent(engine::Event(engine::Event::COMPLETE));
}

}  // namespace game
