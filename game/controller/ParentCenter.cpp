/*
 * Runs one page of link buttons through a single shared instance. init has to come first: it lays
 * the page out, picks the language frame, hooks up the buttons and the resize listener, and copies
 * the name-to-URL map that a click later looks up. After that, show and the back button only
 * switch visibility, while a resize runs layout again.
 */
#include "game/controller/ParentCenter.hpp"

#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "game/MouseTouch.hpp"
#include "game/support/PrimaryPointer.hpp"
#include "game/controller/ExternalResManager.hpp"
#include "game/controller/SlideCtrller.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

std::shared_ptr<ParentCenter>& slot() {
    static std::shared_ptr<ParentCenter> instance;
    return instance;
}

}  // namespace

std::shared_ptr<ParentCenter> ParentCenter::getInstance() {
    auto& s = slot();
    if (!s) s = std::shared_ptr<ParentCenter>(new ParentCenter());
    return s;
}

void ParentCenter::resetForTests() {
    if (auto& s = slot()) {
        if (s->slideCtrller_) s->slideCtrller_->destroy();
        s.reset();
    }
}

ParentCenter::ParentCenter() = default;
ParentCenter::~ParentCenter() = default;

void ParentCenter::init(const std::shared_ptr<engine::MovieClip>& view) {
    // A null view is refused without being stored, so a later init with a real one still works.
    if (view_ || !view) {
        engine::system::trace(view ? "ParentCenter: init called again; the first view stays"
                                   : "ParentCenter: init without a view");
        return;
    }
    view_ = view;
    view_->setVisible(false);
    config_ = ExternalResManager::getInstance().getParentMessageConfig();
    // Has to precede the slider: the height measured for its range below must already include the
    // content's scale.
    layout({});

    auto self = std::static_pointer_cast<ParentCenter>(shared_from_this());
    auto content = view_->getChild<engine::DisplayObjectContainer>("content");
    auto text = content ? content->getChild<engine::MovieClip>("contentView") : nullptr;
    // The frame is chosen before the lookup, since the buttons sought below are those on this
    // language's frame.
    if (text) text->gotoAndStop(GameData::lang);
    for (const auto& [name, url] : config_) {
        auto button = text ? text->getChildByName(name) : nullptr;
        if (!button) {
            engine::system::trace("ParentCenter: the page has no link button '" + name + "'");
            continue;
        }
        // Held weakly: this object keeps the view, so a strong pointer in a button's handler would
        // close an ownership ring.
        std::weak_ptr<ParentCenter> weak = self;
        PrimaryPointer::onClick(*button, weak, [weak, name = name](engine::PointerEvent&) {
            if (auto me = weak.lock()) me->onLink(name);
        });
    }
    if (auto back = view_->getChildByName("btnBack"))
        MouseTouch::addEventListener(*back, engine::MouseEvent::CLICK, &ParentCenter::onBack, self);
    if (content) {
        const double curH = ScreenSolution::getInstance().curH;
        // With a screen height of 1000 and a view height of 2500 the limit is -1500, the part that
        // does not fit.
        slideCtrller_ = SlideCtrller::create(content, "y", 0, curH - view_->height(), 0);
    }
    ScreenSolution::getInstance().addListener(&ParentCenter::layout, self);
}

void ParentCenter::show() {
    if (!view_) return;
    // Rewound while still hidden, so the page does not appear at its old position first.
    if (slideCtrller_) slideCtrller_->reset();
    view_->setVisible(true);
}

void ParentCenter::onBack(engine::PointerEvent&) {
    if (view_) view_->setVisible(false);
}

void ParentCenter::onLink(const std::string& name) {
    auto it = config_.find(name);
    if (it != config_.end()) engine::system::SystemServices::current().urls().open(it->second);
}

void ParentCenter::layout(const ScreenSolution::ResizeInfo&) {
    if (!view_) return;
    const ScreenSolution& screen = ScreenSolution::getInstance();
    if (auto bg = view_->getChildByName("bg")) {
        bg->setScaleX(screen.scaleX);
        bg->setScaleY(screen.scaleY);
    }
    // A screen width of 960 gives 960 / 1920 = 0.5, used on both axes to keep the text's
    // proportions.
    if (auto content = view_->getChildByName("content")) content->setScale(screen.curW / CONTENT_WIDTH);
    if (auto back = view_->getChildByName("btnBack")) {
        back->setScale(screen.scale);
        back->setPosition(119 * screen.scaleX, 113 * screen.scaleY);
    }
}

}  // namespace game
