#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"

namespace families_test {

// A kitchen with a bare full-screen view of boxes to build family members
// on (no dish clips): `view`, and box() to add a plain clip to it.
template <class Kitchen>
class BoxViewFixture : public Kitchen {
protected:
    void SetUp() override {
        Kitchen::SetUp();
        view = std::make_shared<engine::MovieClip>();
        this->scene->addChild(view);
        box(view, 0, 0, 1920, 1080)->setAlpha(0.01);
    }
    // A clip showing a box at (x, y) of `parent`, centred on its origin or
    // with its top left there.
    static std::shared_ptr<engine::MovieClip> box(const std::shared_ptr<engine::MovieClip>& parent, double x, double y,
                                                  double w, double hgt, bool centred = false) {
        auto s = std::make_shared<engine::MovieClip>();
        s->graphics().beginFill(0x88AA44, 1);
        s->graphics().drawRect(centred ? -w / 2 : 0, centred ? -hgt / 2 : 0, w, hgt);
        s->graphics().endFill();
        s->setPosition(x, y);
        parent->addChild(s);
        return s;
    }
    std::shared_ptr<engine::MovieClip> view;
};

}  // namespace families_test
