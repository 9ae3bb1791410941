/*
 * Keeps an ordered list of children in step with each child's parent pointer, and sends the events
 * for joining and leaving the tree. Additions pass through addChildAt, which first takes the child
 * out of its old parent and then calls insert. Listeners run in the middle of these operations and
 * may change the tree themselves, so the code holds shared pointers and checks parent and stage
 * again after each dispatch. Reordering within one container sends no events.
 */
#include "engine/display/DisplayObjectContainer.hpp"

#include <algorithm>

#include "engine/display/Stage.hpp"
#include "engine/system/Trace.hpp"

namespace engine {
namespace {

// Lists the object before its descendants. The shared pointers form a snapshot, so listeners can
// rearrange the tree during the dispatch loops without upsetting them or destroying an object
// still to be visited.
void collectSubtree(const std::shared_ptr<DisplayObject>& obj, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(obj);
    if (auto* c = obj->asContainer())
        for (auto& ch : c->children()) collectSubtree(ch, out);
}

std::string describe(const DisplayObject& o) { return o.name().empty() ? std::string("(unnamed)") : "'" + o.name() + "'"; }

}  // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere outlive the container, and their raw parent pointer would dangle. No
    // removal events are sent here.
    for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    int index = numChildren();
    // Adding a child again moves it to the end, and the count does not grow: with three children
    // its index is 2, where a new child would get 3.
    if (child && child->parent_ == this) index = numChildren() - 1;
    return addChildAt(std::move(child), index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) {
        system::trace("addChild: null child given to " + describe(*this));
        return nullptr;
    }
    // Starts at this container, so adding it to itself is refused as well. A cycle would make
    // every walk up the parents endless.
    for (const DisplayObject* p = this; p; p = p->parent_) {
        if (p == child.get()) {
            system::trace("addChild: " + describe(*child) + " cannot be added to itself or to one of its descendants");
            return nullptr;
        }
    }
    if (child->parent_ == this) {
        if (index < 0 || index >= numChildren()) {
            system::trace("addChildAt: index " + std::to_string(index) + " out of range in " + describe(*this));
            return nullptr;
        }
        setChildIndex(child.get(), index);
        return child;
    }
    if (index < 0 || index > numChildren()) {
        system::trace("addChildAt: index " + std::to_string(index) + " out of range in " + describe(*this));
        return nullptr;
    }
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // Listeners ran inside removeChild and may have given the child another parent, which then
        // wins.
        if (child->parent_) {
            system::trace("addChild: " + describe(*child) + " was re-added elsewhere while it was being moved");
            return nullptr;
        }
        // The same listeners may have shortened this list after the range check: index 5 with 3
        // children left becomes 3.
        index = std::min(index, numChildren());
    }
    insert(child, index);
    return child;
}

void DisplayObjectContainer::insert(std::shared_ptr<DisplayObject> child, int index) {
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    touched();
    child->dispatchEvent(Event(Event::ADDED, true));
    // The child is already linked when ADDED goes out, so a listener can remove it again; the
    // stage events are then skipped.
    if (child->parent_ == this && stage()) {
        std::vector<std::shared_ptr<DisplayObject>> subtree;
        collectSubtree(child, subtree);
        for (auto& o : subtree) {
            if (!o->stage()) continue;
            o->dispatchEvent(Event(Event::ADDED_TO_STAGE));
        }
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    if (!child || child->parent_ != this) {
        system::trace("removeChild: " + (child ? describe(*child) : std::string("null")) + " is not a child of " +
                      describe(*this));
        return nullptr;
    }
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    std::shared_ptr<DisplayObject> keep = *it;
    // Events go out while the child is still attached, so listeners can read its parent and stage.
    // If one of them calls removeChild again, the flag makes that inner call skip the events and
    // detach at once; the outer call then finds the parent changed and returns.
    if (!keep->removing_) {
        keep->removing_ = true;
        keep->dispatchEvent(Event(Event::REMOVED, true));
        if (keep->parent_ == this && stage()) {
            std::vector<std::shared_ptr<DisplayObject>> subtree;
            collectSubtree(keep, subtree);
            for (auto& o : subtree) {
                if (!o->stage()) continue;
                o->dispatchEvent(Event(Event::REMOVED_FROM_STAGE));
            }
        }
        keep->removing_ = false;
        // A listener may have removed or moved it meanwhile.
        if (keep->parent_ != this) return keep;
    }
    // Searched again because listeners may have changed the list, which invalidates the earlier
    // iterator.
    it = std::find(children_.begin(), children_.end(), keep);
    if (it == children_.end()) return keep;
    children_.erase(it);
    keep->parent_ = nullptr;
    touched();
    // Called after unlinking, so the child's parent is already null here.
    childRemoved(keep.get());
    return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        system::trace("removeChildAt: index " + std::to_string(index) + " out of range in " + describe(*this));
        return nullptr;
    }
    auto c = children_[index];
    return removeChild(c.get());
}

// Both ends are inclusive and a negative end means the last child: of five children, (1, 3)
// removes three and (2, -1) removes the last three. An empty container gives end -1 and returns.
void DisplayObjectContainer::removeChildren(int begin, int end) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    if (begin < 0) begin = 0;
    if (begin > end) return;
    // Works on a copy, since each removal shifts the list and listeners may move other children
    // away.
    std::vector<std::shared_ptr<DisplayObject>> doomed(children_.begin() + begin, children_.begin() + end + 1);
    for (auto& c : doomed)
        if (c->parent_ == this) removeChild(c.get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

// Looks at direct children only; among equal names the lowest index wins.
std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int cur = getChildIndex(child);
    if (cur < 0 || index < 0 || index >= numChildren()) {
        system::trace("setChildIndex: bad child or index " + std::to_string(index) + " in " + describe(*this));
        return;
    }
    if (cur == index) return;
    auto c = children_[cur];
    children_.erase(children_.begin() + cur);
    // The index is the final position, counted after the erase: moving A to 2 in A B C D gives B C
    // A D.
    children_.insert(children_.begin() + index, c);
    touched();
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        system::trace("swapChildrenAt: index out of range in " + describe(*this));
        return;
    }
    std::swap(children_[a], children_[b]);
    touched();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) {
        system::trace("swapChildren: not a child of " + describe(*this));
        return;
    }
    swapChildrenAt(ia, ib);
}

// Walks up from the object, so the cost is its depth and not the size of this subtree. The
// container contains itself, and null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* p = obj; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

}  // namespace engine
