/*
 * Draws a two-button alert as sprites on the stage and hands the choice to a callback. show()
 * builds the sprite tree, adds it to the stage and lays it out; layout() then runs again at stage
 * resizes. A button press and dismiss() both end in finish(), which takes the tree down and then
 * calls the callback, while close() takes it down without an answer. root_ doubles as the showing
 * flag: it is non-null only while an alert is up.
 */
#include "engine/app/AlertOverlay.hpp"

#include <algorithm>

#include "engine/events/PointerEvent.hpp"

namespace engine {
namespace {

constexpr const char* kPointerTypes[] = {
    MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP,   MouseEvent::MOUSE_MOVE, MouseEvent::CLICK,
    TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_END, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_TAP,
};

std::shared_ptr<TextField> makeText(const std::string& name, const std::string& text, bool bold) {
    auto t = std::make_shared<TextField>();
    t->setName(name);
    t->setText(text);
    t->wordWrap = true;
    t->multiline = true;
    TextFormat f;
    f.align = TextAlign::Center;
    f.bold = bold;
    f.color = 0x202020;
    t->setFormat(f);
    // Text takes no pointer input, so a press on a label goes to the button that holds it.
    t->setMouseEnabled(false);
    return t;
}

}  // namespace

AlertOverlay::~AlertOverlay() {
    if (root_) root_->removeFromParent();
}

// An alert that is still showing is replaced, and its callback is dropped without being called.
// The overlay must be owned by a shared_ptr, because its listeners reach it through
// weak_from_this().
void AlertOverlay::show(const system::Alert& alert, std::function<void(system::AlertAnswer)> answer) {
    close();
    auto stage = stage_.lock();
    if (!stage) {
        if (answer) answer(system::AlertAnswer::Dismissed);
        return;
    }
    // Stored only after close(), which empties answer_.
    answer_ = std::move(answer);
    build(alert);
    stage->addChild(root_);
    // The weak pointer keeps the listener from owning the overlay. Only later resizes arrive here,
    // so the first layout is called directly.
    resize_ = stage->listen(Event::RESIZE, [w = weak_from_this()](Event&) {
        if (auto self = w.lock()) self->layout();
    });
    layout();
}

void AlertOverlay::build(const system::Alert& alert) {
    root_ = std::make_shared<Sprite>();
    root_->setName("alertOverlay");
    std::weak_ptr<AlertOverlay> weak = weak_from_this();
    // The backdrop is the root's own drawing, so every point of the stage hits
    // the overlay; the root stops each pointer event before it bubbles further.
    for (const char* type : kPointerTypes)
        root_->addEventListener(type, [](Event& e) { e.stopPropagation(); });

    auto box = std::make_shared<Sprite>();
    box->setName("alertBox");
    root_->addChild(box);
    box->addChild(makeText("alertTitle", alert.title, true));
    box->addChild(makeText("alertMessage", alert.message, false));
    const std::string* labels[] = {&alert.firstLabel, &alert.secondLabel};
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_shared<Sprite>();
        button->setName(i == 0 ? "alertButton1" : "alertButton2");
        button->buttonMode = true;
        button->setMouseChildren(false);
        auto label = makeText("label", *labels[i], true);
        button->addChild(label);
        const auto a = i == 0 ? system::AlertAnswer::First : system::AlertAnswer::Second;
        for (const char* type : {MouseEvent::CLICK, TouchEvent::TOUCH_TAP})
            button->addEventListener(type, [weak, a](Event&) {
                if (auto self = weak.lock()) self->finish(a);
            });
        box->addChild(button);
    }
}

void AlertOverlay::layout() {
    auto stage = stage_.lock();
    if (!root_ || !stage) return;
    const double w = stage->stageWidth(), h = stage->stageHeight();
    auto& g = root_->graphics();
    g.clear();
    g.beginFill(0x000000, 0.45);
    g.drawRect(0, 0, w, h);
    g.endFill();

    // The box keeps a 16:9-ish shape and scales with the smaller side.
    const double unit = std::max(1.0, std::min(w / 1920.0, h / 1080.0));
    // At 1280x720 unit is 1 and the box is 900x460; at 3840x2160 unit is 2 and the box is
    // 1800x920. The 0.9 factors keep a margin on small stages.
    const double boxW = std::min(w * 0.9, 900 * unit), boxH = std::min(h * 0.9, 460 * unit);
    auto box = root_->getChild<Sprite>("alertBox");
    box->setPosition((w - boxW) / 2, (h - boxH) / 2);
    auto& bg = box->graphics();
    bg.clear();
    bg.beginFill(0xFFFFFF);
    bg.drawRoundRect(0, 0, boxW, boxH, 36 * unit);
    bg.endFill();

    const double pad = 32 * unit;
    auto place = [&](const char* name, double y, double height, double size) {
        auto t = box->getChild<TextField>(name);
        TextFormat f = t->format();
        f.size = size;
        t->setFormat(f);
        t->setBoxSize(boxW - 2 * pad, height);
        t->setPosition(pad, y);
    };
    const double buttonH = 96 * unit;
    place("alertTitle", pad, 64 * unit, 44 * unit);
    // With unit 1 the message starts at 112 and is 460 - 96 - 96 - 80 = 188 high, so it ends at
    // 300, one pad above the buttons at 332.
    place("alertMessage", pad + 80 * unit, boxH - buttonH - 3 * pad - 80 * unit, 32 * unit);

    // The three pads are left, middle and right: (900 - 96) / 2 = 402 puts the buttons at 32 and
    // 466.
    const double buttonW = (boxW - 3 * pad) / 2;
    for (int i = 0; i < 2; ++i) {
        auto button = box->getChild<Sprite>(i == 0 ? "alertButton1" : "alertButton2");
        button->setPosition(pad + i * (buttonW + pad), boxH - pad - buttonH);
        auto& bb = button->graphics();
        bb.clear();
        bb.beginFill(i == 0 ? 0xF5A623 : 0xD8D8D8);
        bb.drawRoundRect(0, 0, buttonW, buttonH, 24 * unit);
        bb.endFill();
        auto label = button->getChild<TextField>("label");
        TextFormat f = label->format();
        f.size = 34 * unit;
        label->setFormat(f);
        label->setBoxSize(buttonW, buttonH * 0.6);
        label->setPosition(0, buttonH * 0.2);
    }
}

void AlertOverlay::keepOnTop() {
    auto stage = stage_.lock();
    if (!root_ || !stage) return;
    // The test spares a re-add on frames where the root is already the topmost child.
    if (stage->numChildren() > 0 && stage->getChildAt(stage->numChildren() - 1) != root_) stage->addChild(root_);
}

void AlertOverlay::finish(system::AlertAnswer a) {
    // A second answer to the same alert, such as a tap and a click from one press, stops here.
    if (!root_) return;
    // The members are emptied before the callback runs, so the callback may call show() and the
    // new alert is left alone.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    resize_.reset();
    // Removing the root from inside a button's own click handler is allowed.
    auto root = std::move(root_);
    root_.reset();
    root->removeFromParent();
    if (answer) answer(a);
}

bool AlertOverlay::dismiss() {
    if (!root_) return false;
    finish(system::AlertAnswer::Dismissed);
    return true;
}

void AlertOverlay::close() {
    answer_ = nullptr;
    resize_.reset();
    if (root_) {
        root_->removeFromParent();
        root_.reset();
    }
}

}  // namespace engine
