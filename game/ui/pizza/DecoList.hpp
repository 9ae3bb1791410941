#pragma once
#include <map>
#include <string>
#include <utility>

#include "game/ui/base/ScrollBase.hpp"

namespace game {

// The pizza's topping list: five slots `d1` .. `d5` in the child `list`,
// scrolled vertically between minVal and maxVal inside viewRect (design
// units, set in initConfig). Dragging a topping
// sideways out of a slot makes a copy of its symbol under the finger (its
// bounds' bottom centre at the press point), at the scale setProps gave for
// that kind (or the slot's own). For a wanted kind every drag move sends
// "DragMove" and the release "DragStop" (an ExEvent with the copy); the copy
// is removed at the release in every case.
class DecoList : public ScrollBase {
public:
    static constexpr const char* SYMBOL = "PizzaDecoList";
    static constexpr const char* DRAG_MOVE = "DragMove";
    static constexpr const char* DRAG_STOP = "DragStop";
    // Kind symbol name -> (x scale, y scale) of its outlines on the pizza.
    using Props = std::map<std::string, std::pair<double, double>, std::less<>>;

    void setProps(Props props) { baseProps = std::move(props); }
    // The copy was moved by `pt` by its owner: it keeps following the finger
    // from its new place.
    void updateOffset(engine::Point pt) {
        ptOffset.x -= pt.x;
        ptOffset.y -= pt.y;
    }

    Props baseProps;

protected:
    void initConfig() override;
    void setAsDrag() override;
    void updateDrag(engine::Point stagePt) override;
    void onDragStop() override;

private:
    bool wanted() const;
    void send(const char* type);
};

}  // namespace game
