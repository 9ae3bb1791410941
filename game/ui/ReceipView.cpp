/*
 * Turns the book by swapping pictures on two still pages and two moving leaves. A button tap picks
 * the new double page, covers the side being turned with a leaf showing its old dish and puts the
 * new dish on the page beneath. The leaf's frame scripts then do the rest: the middle one gives
 * the leaf its back, the end one updates the opposite page and hides the leaf. The handlers share
 * pageId_, isPrev_ and turning_, which the tap sets and the later steps read, so they must run in
 * that order.
 */
#include "game/ui/ReceipView.hpp"

#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/events/ExEvent.hpp"

namespace game {

void ReceipView::bind(engine::Library& library) { library.bindClass<ReceipView>(SYMBOL); }

void ReceipView::onCreated() {
    MovieClip::onCreated();
    addFrameScript(totalFrames(), &ReceipView::setUp, sharedAs<ReceipView>());
    // The pages fade in during the entrance: they show the first double page
    // from the start, not the first frame of their pictures (the same dish on
    // both pages) until the set-up.
    showDish(getChild<engine::MovieClip>("leftView"), leftDish(pageId_));
    showDish(getChild<engine::MovieClip>("rightView"), rightDish(pageId_));
}

void ReceipView::showDish(const std::shared_ptr<engine::MovieClip>& page, int dish) {
    if (!page) return;
    if (auto food = page->getChild<engine::MovieClip>("foodView")) food->gotoAndStop(dish);
    if (auto name = page->getChild<engine::MovieClip>("nameView")) name->gotoAndStop(dish);
}

void ReceipView::setUp() {
    stop();
    leftView_ = getChild<engine::MovieClip>("leftView");
    rightView_ = getChild<engine::MovieClip>("rightView");
    left2Right_ = getChild<engine::MovieClip>("left2Right");
    right2Left_ = getChild<engine::MovieClip>("right2Left");
    btnPrev_ = getChildByName("btnPrev");
    btnNext_ = getChildByName("btnNext");
    if (!leftView_ || !rightView_ || !left2Right_ || !right2Left_ || !btnPrev_ || !btnNext_) {
        engine::system::trace("ReceipView: clip '" + symbolName() + "' lacks a page, a leaf or a button");
        return;
    }
    // This check only traces: a leaf with too few frames would never reach onLeafEnd(), which is
    // what clears turning_ and gives the input back.
    for (const auto& leaf : {left2Right_, right2Left_}) {
        if (leaf->totalFrames() < LEAF_END)
            engine::system::trace("ReceipView: leaf '" + leaf->name() + "' has " +
                                  std::to_string(leaf->totalFrames()) + " frames; a turn ends on frame " +
                                  std::to_string(LEAF_END));
    }
    auto self = sharedAs<ReceipView>();
    // The leaf scripts capture a bare this and get a weak receiver; a captured shared pointer
    // would let the view own itself through its own leaves.
    std::weak_ptr<const void> receiver = self;
    for (const auto& leaf : {left2Right_, right2Left_}) {
        leaf->gotoAndStop(1);
        leaf->setVisible(false);
        leaf->addFrameScript(LEAF_MIDDLE, receiver, [this] { onLeafMiddle(); });
        leaf->addFrameScript(LEAF_END, receiver, [this] { onLeafEnd(); });
    }
    MouseTouch::addEventListener(*leftView_, "click", &ReceipView::onPageTap, self);
    MouseTouch::addEventListener(*rightView_, "click", &ReceipView::onPageTap, self);
    MouseTouch::addEventListener(*btnPrev_, "click", &ReceipView::onTurnTap, self);
    MouseTouch::addEventListener(*btnNext_, "click", &ReceipView::onTurnTap, self);
    if (!inited_) {
        pageId_ = 1;
        inited_ = true;
    }
    showDish(leftView_, leftDish(pageId_));
    showDish(rightView_, rightDish(pageId_));
}

// Forwards from page 1, the right leaf starts with dish 1 over a right page already showing 2,
// turns to 4 at its middle, and the left page takes 4 at the end.
void ReceipView::onTurnTap(engine::PointerEvent& e) {
    if (turning_) return;
    const int old = pageId_;
    isPrev_ = e.currentTarget() == btnPrev_.get();
    if (isPrev_) {
        // The pages wrap around: back from 1 gives PAGES (5), forwards from 5 gives 1.
        pageId_ = pageId_ == 1 ? PAGES : pageId_ - 1;
    } else {
        pageId_ = pageId_ == PAGES ? 1 : pageId_ + 1;
    }
    SoundCtrller::getInstance()->showFxNow("FX_FAN_SHU");
    if (isPrev_) {
        left2Right_->gotoAndPlay(1);
        left2Right_->setVisible(true);
        showDish(left2Right_, leftDish(old));
        showDish(leftView_, leftDish(pageId_));
    } else {
        right2Left_->gotoAndPlay(1);
        right2Left_->setVisible(true);
        showDish(right2Left_, rightDish(old));
        showDish(rightView_, rightDish(pageId_));
    }
    turning_ = true;
    setMouseChildren(false);
}

void ReceipView::onLeafMiddle() {
    if (!turning_) return;
    if (isPrev_) {
        showDish(left2Right_, rightDish(pageId_));
    } else {
        showDish(right2Left_, leftDish(pageId_));
    }
}

// The page on the far side keeps its old dish until now, because the leaf lands on it only at this
// frame.
void ReceipView::onLeafEnd() {
    if (!turning_) return;
    const auto& leaf = isPrev_ ? left2Right_ : right2Left_;
    if (isPrev_) {
        showDish(rightView_, rightDish(pageId_));
    } else {
        showDish(leftView_, leftDish(pageId_));
    }
    leaf->stop();
    leaf->setVisible(false);
    turning_ = false;
    setMouseChildren(true);
}

void ReceipView::onPageTap(engine::PointerEvent& e) {
    if (turning_) return;
    auto page = e.currentTarget() == leftView_.get() ? leftView_ : rightView_;
    auto food = page->getChild<engine::MovieClip>("foodView");
    if (!food) return;
    // showDish() uses the dish id as the frame number, so the current frame is the id to report: 4
    // for the left page of double page 2.
    const int rid = food->currentFrame();
    Ticker::getInstance().setPaused(false);
    setVisible(false);
    ExEvent jump(JUMP_RECIPE, ExEvent::Object{{"rid", rid}}, true);
    dispatchEvent(jump);
}

}  // namespace game
