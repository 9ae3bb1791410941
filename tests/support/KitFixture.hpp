#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/HintController.hpp"
#include "game/controller/SoundHintController.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/effect/BtnEffect.hpp"
#include "game/ui/FollowedEyes.hpp"
#include "game/ui/MusicSymbolGame.hpp"
#include "tests/support/KitchenFixture.hpp"

namespace engine {
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace engine

namespace test_support {

// The kitchen for the cooking kit's own pieces: the one kitchen fixture with
// no dish, the following eyes bound as well, a switch between touch and
// mouse input and plain boxes to press.
class KitFixture : public test_support::KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        game::FollowedEyes::bind(h.library());
    }

    // Touch points with ids, or the mouse (pointer names follow).
    void useTouch(bool touch) {
        game::MouseTouch::init(touch ? "Linux 6.1 armv8" : "Windows 10", true, &h.stage());
        h.stage().setInputMode(touch ? engine::InputMode::Touch : engine::InputMode::Mouse);
    }

    // A sprite with a filled w x h box from its origin, added to `parent` at (x, y).
    static std::shared_ptr<engine::Sprite> box(engine::DisplayObjectContainer& parent, double x, double y,
                                               double w = 100, double h = 100) {
        auto s = std::make_shared<engine::Sprite>();
        s->graphics().beginFill(0x3366CC, 1);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setPosition(x, y);
        parent.addChild(s);
        return s;
    }

    std::vector<std::string> soundsStopped() const { return sound_->log().ids(engine::sound::SoundEvent::Kind::Stopped); }
};

inline engine::Point pos(const engine::DisplayObject& o) { return {o.x(), o.y()}; }

}  // namespace test_support
