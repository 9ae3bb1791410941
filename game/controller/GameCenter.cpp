/*
 * Drives a page of covers and app links: init() wires a supplied view once, show() and hide()
 * toggle it, and tick() cycles the covers while it is shown. init() keeps its own cover and app
 * lists, arranges the grid from them and attaches click handlers that end in open(). The current
 * cover index is shared by tick() and openCoverLink(), so a tap follows whichever cover is
 * current. init() has to come before show(), which does nothing without a view. Children missing
 * from the view are skipped, so a partial view still works.
 */
#include "game/controller/GameCenter.hpp"

#include <algorithm>
#include <set>

#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/SlideCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

// Returned by reference so that getInstance() can fill and resetForTests() can empty the same
// pointer.
std::shared_ptr<GameCenter>& slot() {
    static std::shared_ptr<GameCenter> instance;
    return instance;
}

void stopAtLang(const std::shared_ptr<engine::DisplayObjectContainer>& holder, const char* name) {
    if (auto clip = holder ? holder->getChild<engine::MovieClip>(name) : nullptr) clip->gotoAndStop(GameData::lang);
}

}  // namespace

std::shared_ptr<GameCenter> GameCenter::getInstance() {
    auto& s = slot();
    // The constructor is private, which rules out std::make_shared here.
    if (!s) s = std::shared_ptr<GameCenter>(new GameCenter());
    return s;
}

void GameCenter::resetForTests() {
    if (auto& s = slot()) {
        // Must run while the slot still owns the object, because hide() calls shared_from_this()
        // to leave the Ticker.
        s->hide();
        if (s->slideCtrller_) s->slideCtrller_->destroy();
        s.reset();
    }
}

GameCenter::GameCenter() = default;
GameCenter::~GameCenter() = default;

void GameCenter::init(const std::shared_ptr<engine::MovieClip>& view) {
    // view_ doubles as the "already initialised" flag; a second pass would attach every click
    // listener again.
    if (view_ || !view) {
        engine::system::trace(view ? "GameCenter: init called again; the first view stays"
                                   : "GameCenter: init without a view");
        return;
    }
    view_ = view;
    view_->setVisible(false);
    const ExternalResManager& manager = ExternalResManager::getInstance();
    covers_ = manager.getCoversConfig();
    apps_ = manager.getAppsConfig();
    isAndroid_ = GameData::isAndroid();
    // layout() ignores its argument and reads ScreenSolution. It runs here so the content has its
    // scale before its height is read for the scroll range below.
    layout({});

    auto self = std::static_pointer_cast<GameCenter>(shared_from_this());
    // The handler hangs on a child of the view this object owns, so it captures a weak pointer; a
    // strong one would form an ownership cycle.
    if (auto close = view_->getChildByName("btnClose"))
        MouseTouch::addEventListener(*close, engine::MouseEvent::CLICK, self,
                                     [weak = std::weak_ptr<GameCenter>(self)](engine::Event&) {
                                         if (auto me = weak.lock()) me->hide();
                                     });

    curCoverId_ = 0;
    step_ = STEP_WAIT;
    times_ = WAIT_MS;
    auto page = content();
    auto covers = coversClip();
    // The first frame is set here because tick() changes frames only at the end of a fade-out.
    if (covers_.empty()) engine::system::trace("GameCenter: the reply holds no covers; the carousel stays still");
    else if (covers) covers->gotoAndStop(covers_.front().frame);

    auto rate = page ? page->getChild<engine::DisplayObjectContainer>("rateView") : nullptr;
    stopAtLang(rate, "doulike");
    stopAtLang(rate, "btnRate");
    if (auto btnRate = rate ? rate->getChildByName("btnRate") : nullptr)
        listenTap(*btnRate, manager.getRateURL());

    auto grid = page ? page->getChild<engine::DisplayObjectContainer>("apps") : nullptr;
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < apps_.size(); ++i) {
        const auto& entry = apps_[i];
        // Recorded before the item lookup; the set decides below which grid children stay.
        names.insert(entry.name);
        auto item = grid ? grid->getChild<engine::DisplayObjectContainer>(entry.name) : nullptr;
        if (!item) {
            engine::system::trace("GameCenter: the app grid has no item '" + entry.name + "'");
            continue;
        }
        // Entry 3 is odd, so x is 978, and 3 / 2 gives row 1, so y is 394. The index counts
        // skipped entries too, so an app without an item leaves its cell empty.
        item->setPosition(i % 2 == 0 ? 0 : COLUMN_X, ROW_HEIGHT * double(i / 2));
        stopAtLang(item, "desc");
        stopAtLang(item, "dl");
        if (isAndroid_) {
            if (auto dl = item->getChildByName("dl")) listenTap(*dl, entry.link);
        } else {
            listenTap(*item, entry.link);
        }
    }
    if (grid)
        for (int i = grid->numChildren() - 1; i >= 0; --i)
            if (!names.count(grid->getChildAt(i)->name())) grid->removeChildAt(i);

    std::weak_ptr<GameCenter> weak = self;
    // Looks the link up at tap time instead of capturing it, since the carousel changes the cover
    // later.
    auto coverTap = [weak](engine::Event&) {
        if (auto me = weak.lock()) me->openCoverLink();
    };
    if (!isAndroid_ && covers) MouseTouch::addEventListener(*covers, engine::MouseEvent::CLICK, self, coverTap);
    stopAtLang(page, "btnDownload");
    if (auto download = page ? page->getChildByName("btnDownload") : nullptr)
        MouseTouch::addEventListener(*download, engine::MouseEvent::CLICK, self, coverTap);

    // Comes after the items are placed and the surplus ones removed, as both affect the grid's
    // height, and before the page height is measured.
    if (rate && grid) rate->setY(grid->y() + grid->height());
    if (page) {
        const double curH = ScreenSolution::getInstance().curH;
        // At y = curH + 10 - height the page's bottom edge lies 10 units past the bottom of the
        // screen. With curH 1080 and height 1500 that is -410.
        slideCtrller_ = SlideCtrller::create(page, "y", 0, curH + 10 - page->height(), 0);
    }
    ScreenSolution::getInstance().addListener(&GameCenter::layout, self);
}

void GameCenter::listenTap(engine::DisplayObject& target, std::string link) {
    std::weak_ptr<GameCenter> weak = std::static_pointer_cast<GameCenter>(shared_from_this());
    // The link is copied into the handler, which outlives this call.
    MouseTouch::addEventListener(target, engine::MouseEvent::CLICK, weak, [weak, link](engine::Event&) {
        if (auto me = weak.lock()) me->open(link);
    });
}

void GameCenter::open(const std::string& link) const { engine::system::SystemServices::current().urls().open(link); }

void GameCenter::openCoverLink() const {
    // With no covers the index stays 0, which is not below a size of 0, so nothing opens.
    if (curCoverId_ >= 0 && std::size_t(curCoverId_) < covers_.size()) open(covers_[curCoverId_].link);
}

void GameCenter::show() {
    if (!view_) return;
    if (slideCtrller_) slideCtrller_->reset();
    view_->setVisible(true);
    // Repeated show() calls must not register tick() twice, or the carousel would run at double
    // speed. The step and countdown are left alone, so it resumes where it stopped.
    if (!ticking_) {
        Ticker::getInstance().addListener(&GameCenter::tick, std::static_pointer_cast<GameCenter>(shared_from_this()));
        ticking_ = true;
    }
}

void GameCenter::hide() {
    if (view_) view_->setVisible(false);
    if (ticking_) {
        Ticker::getInstance().removeListener(&GameCenter::tick,
                                             std::static_pointer_cast<GameCenter>(shared_from_this()));
        ticking_ = false;
    }
}

void GameCenter::tick(const TickInfo& info) {
    auto covers = coversClip();
    // The empty check also protects the modulo below from dividing by zero.
    if (!covers || covers_.empty()) return;
    const double dt = info.dt;
    switch (step_) {
        case STEP_WAIT:
            // int() drops any fraction of dt: ticks of 16.7 ms take off 16 each, so 5000 runs out
            // on tick 313.
            times_ -= int(info.dt);
            if (times_ <= 0) step_ = STEP_FADE_OUT;
            break;
        case STEP_FADE_OUT:
            covers->setAlpha(covers->alpha() - dt / 1000);
            // From alpha 1 this is reached after about 800 ms; the remaining 0.2 is cut in one
            // step.
            if (covers->alpha() <= 0.2) {
                covers->setAlpha(0);
                // Wraps to the start: with three covers, 2 is followed by 0. A single cover fades
                // out and returns as itself. The frame changes while alpha is 0, so the swap is
                // not seen.
                curCoverId_ = (curCoverId_ + 1) % int(covers_.size());
                covers->gotoAndStop(covers_[curCoverId_].frame);
                step_ = STEP_FADE_IN;
            }
            break;
        case STEP_FADE_IN:
            covers->setAlpha(covers->alpha() + dt / 1000);
            if (covers->alpha() >= 0.9) {
                covers->setAlpha(1);
                // The countdown ended at 0 or below, so it needs refilling before the next wait.
                times_ = WAIT_MS;
                step_ = STEP_WAIT;
            }
            break;
        default: break;
    }
}

void GameCenter::layout(const ScreenSolution::ResizeInfo&) {
    if (!view_) return;
    const ScreenSolution& screen = ScreenSolution::getInstance();
    if (auto bg = view_->getChildByName("bg")) {
        bg->setScaleX(screen.scaleX);
        bg->setScaleY(screen.scaleY);
    }
    // Width alone sets the scale: a curW of 960 gives 0.5.
    if (auto page = view_->getChildByName("content")) page->setScale(screen.curW / CONTENT_WIDTH);
    if (auto close = view_->getChildByName("btnClose")) {
        close->setScale(screen.scale);
        // The offsets scale with the button, keeping its distance from the corner in proportion.
        close->setPosition(79 * screen.scale, 81 * screen.scale);
    }
}

std::shared_ptr<engine::DisplayObjectContainer> GameCenter::content() const {
    return view_ ? view_->getChild<engine::DisplayObjectContainer>("content") : nullptr;
}

std::shared_ptr<engine::MovieClip> GameCenter::coversClip() const {
    auto page = content();
    return page ? page->getChild<engine::MovieClip>("covers") : nullptr;
}

}  // namespace game
