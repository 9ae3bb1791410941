#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.hpp"

namespace engine {

// A display object with children, drawn in order (index 0 at the bottom).
//
// Adding a child that has another parent moves it (it is removed there first);
// adding a child already here moves it to the top. "added" (bubbling) goes to
// the child after insertion and, when this container is on the stage,
// "addedToStage" to the child and every descendant. Removal sends "removed"
// and "removedFromStage" (to the whole subtree) while the child is still in
// place, then takes it out. Listeners of those events may change the tree;
// the operation then ends quietly.
//
// Invalid requests (null child, adding an ancestor or itself, an index out of
// range, removing a non-child) are traced and do nothing.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Returns the child (for chaining), or null when the request was invalid.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Returns the removed child, or null.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children from begin to end (inclusive; -1 means the last).
    void removeChildren(int begin = 0, int end = -1);

    int numChildren() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // First child with that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> getChild(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // The object itself or any descendant.
    bool contains(const DisplayObject* obj) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // When false, hits on descendants count as hits on this container.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    bool isInteractive() const override { return true; }
    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

protected:
    // Called after a child was taken out; a clip's timeline keeps its
    // bookkeeping with it.
    virtual void childRemoved(DisplayObject* child) {}

private:
    // Inserts without the move-from-old-parent step; index already clamped.
    void insert(std::shared_ptr<DisplayObject> child, int index);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace engine
