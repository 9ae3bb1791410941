/*
 * Runs a yes/no overlay as one hidden, reused clip. onCreated wires the buttons and the stage
 * listener, the first arrival on the stage draws the backdrop and places the content, and show()
 * only stores a call-back and turns the clip visible. A tap then hides the clip and hands the
 * answer to the stored call-back. The instance sits in a function-local static that getInstance
 * fills and resetForTests empties.
 */
#include "game/ui/common/AbortConfirm.hpp"

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/support/makeBoundClip.hpp"

namespace game {
namespace {

std::shared_ptr<AbortConfirm>& slot() {
    static std::shared_ptr<AbortConfirm> instance;
    return instance;
}

}  // namespace

void AbortConfirm::bind(engine::Library& library) { library.bindClass<AbortConfirm>(SYMBOL); }

std::shared_ptr<AbortConfirm> AbortConfirm::getInstance() {
    auto& s = slot();
    if (!s) s = makeBoundClip<AbortConfirm>(SYMBOL, "AbortConfirm: symbol 'AbortConfirm' missing; the confirmation is empty");
    return s;
}

void AbortConfirm::resetForTests() {
    if (auto& s = slot()) {
        s->removeFromParent();
        s.reset();
    }
}

void AbortConfirm::onCreated() {
    MovieClip::onCreated();
    stop();
    setVisible(false);
    auto self = sharedAs<AbortConfirm>();
    content_ = getChild<engine::DisplayObjectContainer>("content");
    if (content_) {
        for (const char* name : {"btnYes", "btnNo"}) {
            if (auto button = content_->getChildByName(name))
                MouseTouch::addEventListener(*button, "click", &AbortConfirm::onTap, self);
            else
                engine::system::trace(std::string("AbortConfirm: button '") + name + "' missing in the clip");
        }
    } else if (!symbolName().empty()) {
        engine::system::trace("AbortConfirm: clip '" + symbolName() + "' has no 'content'");
    }
    addEventListener(engine::Event::ADDED_TO_STAGE, &AbortConfirm::onAddedToStage, self);
}

void AbortConfirm::show(BoundCallback<bool> callback) {
    callback_ = std::move(callback);
    setVisible(true);
}

void AbortConfirm::onAddedToStage(engine::Event& e) {
    // The target test ignores arrivals of descendants, and laidOut_ keeps a re-added overlay from
    // getting a second backdrop.
    if (e.target() == this && !laidOut_) layout();
}

void AbortConfirm::layout() {
    laidOut_ = true;
    const ScreenSolution& screen = ScreenSolution::getInstance();
    backdrop_ = std::make_shared<engine::Shape>();
    backdrop_->setName("backdrop");
    backdrop_->graphics().beginFill(BACKDROP_COLOR, BACKDROP_ALPHA);
    // From the stage origin, whatever the overlay's own place.
    const engine::Point origin = globalToLocal({0, 0});
    // An unscaled overlay at (30, 20) gets the local origin (-30, -20), so the rectangle still
    // starts in the stage's corner.
    backdrop_->graphics().drawRect(origin.x, origin.y, screen.curW, screen.curH);
    backdrop_->graphics().endFill();
    // The backdrop takes the content's index and pushes the content one up: with content at 2, the
    // backdrop gets 2 and content 3.
    addChildAt(backdrop_, content_ ? getChildIndex(content_.get()) : 0);
    if (content_) {
        content_->setScale(screen.scale);
        content_->setPosition(screen.curW / 2, screen.curH / 2);
    }
}

void AbortConfirm::onTap(engine::PointerEvent& e) {
    if (!visible()) return;
    auto button = e.currentTargetObject();
    if (!button) return;
    const bool yes = button->name() == "btnYes";
    // Keep the overlay alive through its call-back (which may reset it).
    auto self = sharedAs<AbortConfirm>();
    // Hidden before the call, so a call-back that calls show() again leaves the overlay visible.
    setVisible(false);
    // A copy is called because show() may replace callback_ while the call-back is still running.
    auto callback = callback_;
    callback(yes);
}

}  // namespace game
