/*
 * Builds the button bar shared by the whole run and turns taps on it into events, store links and
 * calls to other controllers. Buttons are found by child name, and that same name selects the
 * action in onTap and the key in links_, so renaming a child in the clip means changing it here
 * too. Creation prepares the buttons and the thumbnail layer; arrival on the stage then fills that
 * layer if the remote package is ready. Thumbnail taps take a separate path, which looks up the
 * item's base scale and link in thumbItems_. Children absent from the clip are skipped, so an
 * empty bar runs through the same code.
 */
#include "game/ui/common/CrossPromo.hpp"

#include "game/ui/common/Collections.hpp"

#include <algorithm>

#include "engine/library/Library.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/MouseTouch.hpp"
#include "game/anes/airvelkor/AirVelkor.hpp"
#include "game/controller/ExternalResManager.hpp"
#include "game/controller/GDTController.hpp"
#include "game/controller/ParentCheck.hpp"
#include "game/events/ExEvent.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

// A function-local static is built at the first call, so the slot does not depend on the order in
// which globals are initialised. It is returned by reference because getInstance fills it and
// resetForTests empties it.
std::shared_ptr<CrossPromo>& slot() {
    static std::shared_ptr<CrossPromo> instance;
    return instance;
}

// One button's anchor policy. Anchors are design-space coordinates: a relative 1080 on y ties the
// button to the bottom edge and a relative 0 to the top.
struct ButtonPlan {
    const char* name;
    unsigned xType;
    double xAnchor;
    unsigned yType;
    double yAnchor;
};

constexpr unsigned kAuto = AutoResize::TYPE_AUTO;
constexpr unsigned kRelative = AutoResize::TYPE_RELATIVE;

constexpr ButtonPlan kButtons[] = {
    // clang-format off
    {"btnHome", kAuto, 0, kRelative, 0},
    {"more1", kAuto, 0, kRelative, 1080},
    {"more2", kRelative, 1920, kRelative, 1080},
    {"btnParent", kAuto, 0, kRelative, 0},
    {"btnMore", kAuto, 0, kRelative, 1080},
    {"btnCollection", kAuto, 0, kRelative, 0},
    // clang-format on
};

}  // namespace

void CrossPromo::bind(engine::Library& library) { library.bindClass<CrossPromo>(SYMBOL); }

std::shared_ptr<CrossPromo> CrossPromo::getInstance() {
    auto& s = slot();
    if (s) return s;
    engine::Library& lib = engine::Library::main();
    if (!lib.isBound(SYMBOL)) bind(lib);
    s = lib.create<CrossPromo>(SYMBOL);
    if (!s) {
        // No art: an empty bar keeps every caller working (it shows nothing).
        engine::system::trace("CrossPromo: symbol 'CrossPromo' missing; the top button bar is empty");
        // make_shared runs just the constructor, so the setup step has to be called by hand. It
        // cannot move into the constructor, because it binds listeners through sharedAs, which
        // needs an owning shared_ptr to exist already.
        s = std::make_shared<CrossPromo>();
        s->onCreated();
    }
    return s;
}

std::shared_ptr<CrossPromo> CrossPromo::peekInstance() { return slot(); }

void CrossPromo::resetForTests() {
    if (auto& s = slot()) {
        s->removeFromParent();
        s.reset();
    }
}

void CrossPromo::onCreated() {
    setVisible(false);
    const auto& settings = engine::system::SystemServices::current().descriptor();
    // The keys equal the child names of the two buttons, which lets onTap index the map with the
    // tapped button's name.
    links_ = {{"more1", settings.settingText(MORE1_LINK_SETTING, MORE1_LINK)},
              {"more2", settings.settingText(MORE2_LINK_SETTING, MORE2_LINK)}};

    auto self = sharedAs<CrossPromo>();
    for (const ButtonPlan& plan : kButtons) {
        auto button = getChildByName(plan.name);
        if (!button) {
            engine::system::trace(std::string("CrossPromo: button '") + plan.name + "' missing in the clip");
            // A missing button gets neither anchor nor listener, so ars_ may hold fewer entries
            // than the plan and its indexes then no longer match kButtons.
            continue;
        }
        auto anchor = AutoResize::create(button);
        anchor->setXPolicy(plan.xType, plan.xAnchor);
        anchor->setYPolicy(plan.yType, plan.yAnchor);
        ars_.push_back(std::move(anchor));
        MouseTouch::addEventListener(*button, engine::MouseEvent::CLICK, &CrossPromo::onTap, self);
    }
    if (auto collection = getChild<engine::MovieClip>("btnCollection")) collection->gotoAndStop(1);
    if (auto home = getChildByName("btnHome")) home->setVisible(false);

    // The layer has to exist before the stage check below, since an arrival can build the
    // thumbnails into it at once. Being added last puts it above the buttons.
    cpItemsLayer_ = std::make_shared<engine::Sprite>();
    cpItemsLayer_->setName("cpItemsLayer");
    addChild(cpItemsLayer_);

    for (const char* hidden : {"btnParent", "btnMore", "btnCollection"})
        if (auto b = getChildByName(hidden)) b->setVisible(false);

    // A bar that is already on the stage has missed its arrival event, so the handler is run
    // directly. Listening starts afterwards and serves later arrivals.
    if (stage()) {
        engine::Event arrived(engine::Event::ADDED_TO_STAGE);
        onAddedToStage(arrived);
    }
    addEventListener(engine::Event::ADDED_TO_STAGE, &CrossPromo::onAddedToStage, self);
}

void CrossPromo::setAsGame(bool b) {
    if (auto home = getChildByName("btnHome")) home->setVisible(b);
    for (const char* name : {"more1", "more2"})
        if (auto more = getChildByName(name)) more->setVisible(!b);
}

void CrossPromo::onAddedToStage(engine::Event&) {
    ScreenSolution::getInstance().addListener(&CrossPromo::layout, sharedAs<CrossPromo>());
    // The first look creates the resource manager, which stays idle until
    // something starts it.
    if (ExternalResManager::getInstance().isResReady()) initCrosspromos();
}

void CrossPromo::initCrosspromos() {
    // Once: the entries' views move into the first column's items, and a
    // second column would stack on the first.
    if (thumbsBuilt_) return;
    thumbsBuilt_ = true;
    const auto& entries = ExternalResManager::getInstance().getCrossPromoConfig();
    const ScreenSolution& screen = ScreenSolution::getInstance();
    const double s = screen.scale;
    // With no entries n is 0, which keeps the divisor below at 1 and skips the loop.
    const std::size_t n = std::min<std::size_t>(entries.size(), screen.isPad ? THUMBS_ON_PAD : THUMBS);
    // Each item takes a slot 200 design units high, and what remains is split into gaps. For curH
    // 1080, s 1 and n 4 the gap is (1080 - 800) / 5 = 56.
    const double gap = (screen.curH - double(n) * 200 * s) / double(n + 1);
    // y is the lower edge of the current slot and moves upwards. In the same example it starts at
    // 1024, so the items are placed at y 924, 668, 412 and 156, which leaves 56 above the top
    // slot.
    double y = screen.curH - gap;
    auto self = sharedAs<CrossPromo>();
    for (std::size_t i = 0; i < n; ++i) {
        auto item = engine::Library::main().createClip(i % 2 == 0 ? "TPL_CP1" : "TPL_CP2");
        // Skipping here leaves y unchanged, so the next item takes this slot.
        if (!item) continue;
        if (auto c = item->getChild<engine::DisplayObjectContainer>("c"); c && entries[i].clip) {
            entries[i].clip->setPosition(0, 0);
            c->addChild(entries[i].clip);
        }
        item->setScale(s);
        item->setPosition(THUMB_X * screen.scaleX, y - 100 * s);
        cpItemsLayer_->addChild(item);
        item->setName("c" + std::to_string(i));
        // The item is held weakly, so this table does not keep a removed thumbnail alive.
        thumbItems_.push_back({item, s, entries[i].link});
        MouseTouch::addEventListener(*item, engine::MouseEvent::CLICK, &CrossPromo::onThumbTap, self);
        // With its children out of hit testing, the thumbnail takes the tap as a single object.
        item->setMouseChildren(false);
        y -= 200 * s + gap;
    }
}

double CrossPromo::thumbInitScale(const engine::DisplayObject* item) const {
    for (const ThumbItem& t : thumbItems_)
        if (t.item.lock().get() == item) return t.initScale;
    return 0;
}

void CrossPromo::onThumbTap(engine::PointerEvent& e) {
    auto item = e.currentTargetObject();
    if (!item) return;
    const ThumbItem* found = nullptr;
    for (const ThumbItem& t : thumbItems_)
        if (t.item.lock() == item) found = &t;
    if (!found) return;
    // Scale and link are copied out of the table entry, so nothing after this point depends on the
    // pointer into thumbItems_.
    const double base = found->initScale;
    const std::string link = found->link;
    auto self = sharedAs<CrossPromo>();

    // A second tap during a pulse would otherwise start from a half-grown size with two tweens
    // competing for the scale. Stopping the old one and restoring the base makes each pulse run
    // the same way, for example 0.5 to 0.55 and back to 0.5.
    engine::tween::killTweensOf(item);
    item->setScale(base);
    engine::tween::sequence()
        .to(item, 0.3, {{"scaleX", base * 1.1}, {"scaleY", base * 1.1}})
        .to(item, 0.3, {{"scaleX", base}, {"scaleY", base}});

    // Both branches hand the link over as a one-element parameter list, the form openThumbLink
    // takes, so the gate can carry it along until it calls back.
    if (GameData::isIOS()) ParentCheck::getInstance()->show(&CrossPromo::openThumbLink, self, {link});
    else openThumbLink({link});

    ExEvent::Object payload{{"pt", engine::Point{e.stageX, e.stageY}}};
    ExEvent click(CLICK_EFFECT, payload, true);
    dispatchEvent(click);
}

void CrossPromo::openThumbLink(const std::vector<std::string>& params) {
    // The URL service opens only https, market and itms-apps links.
    if (!params.empty()) engine::system::SystemServices::current().urls().open(params.front());
}

void CrossPromo::layout(const ScreenSolution::ResizeInfo&) {}

void CrossPromo::onTap(engine::PointerEvent& e) {
    auto button = e.currentTargetObject();
    if (!button) return;
    // The name is copied before any event goes out, so the choice below does not depend on what a
    // listener does to the button.
    const std::string name = button->name();
    // Keep the bar alive through its own events (a listener may drop it).
    auto self = sharedAs<CrossPromo>();

    ExEvent::Object payload{{"pt", engine::Point{e.stageX, e.stageY}}};
    ExEvent click(CLICK_EFFECT, payload, true);
    dispatchEvent(click);

    if (name == "btnHome") {
        engine::Event back(BACK_2_MAIN, true);
        dispatchEvent(back);
    } else if (name == "more1" || name == "more2") {
        AirVelkor::getInstance()->gotoMarket(links_[name]);
    } else if (name == "btnParent") {
        ExternalResManager::getInstance().showParentCenter();
    } else if (name == "btnMore") {
        ExternalResManager::getInstance().showMoreApps();
    } else if (name == "btnCollection") {
        GDTController::getInstance()->showInterstitial(&CrossPromo::onCollectionInterstitialDone, self);
    }
}

void CrossPromo::onCollectionInterstitialDone() {
    if (auto collection = getChild<engine::MovieClip>("btnCollection")) collection->gotoAndStop(1);
    // The button stays hidden for good, so no tap reaches this in the game.
    Collections::getInstance()->show();
}

}  // namespace game
