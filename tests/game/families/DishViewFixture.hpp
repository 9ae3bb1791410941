#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"

namespace families_test {

// A kitchen whose family members are built on a dish's own step view:
// viewOf() puts a fresh clip of a step symbol on the scene, child() finds
// one of its children as a given class.
template <class Kitchen>
class DishViewFixture : public Kitchen {
protected:
    std::shared_ptr<engine::MovieClip> viewOf(const char* symbol) {
        auto view = this->h.library().createClip(symbol);
        this->scene->addChild(view);
        return view;
    }
    template <class T = engine::MovieClip>
    static std::shared_ptr<T> child(const std::shared_ptr<engine::MovieClip>& view, const char* name) {
        return std::dynamic_pointer_cast<T>(view->getChildByName(name));
    }
};

}  // namespace families_test
