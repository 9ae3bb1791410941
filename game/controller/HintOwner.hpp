#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace game {

// Who asked for a hint (HintController): nobody, a text tag ("shala2"), or an
// object. An object is held weakly and compared by identity, so a later object
// at the same address never matches.
class HintOwner {
public:
    HintOwner() = default;
    HintOwner(const char* tag) : kind_(Kind::Tag), tag_(tag ? tag : "") {}  // NOLINT: implicit, so "shala2" reads as is
    HintOwner(std::string tag) : kind_(Kind::Tag), tag_(std::move(tag)) {}  // NOLINT
    HintOwner(std::string_view tag) : kind_(Kind::Tag), tag_(tag) {}        // NOLINT
    template <class T>
    HintOwner(const std::shared_ptr<T>& object)  // NOLINT
        : kind_(object ? Kind::Object : Kind::None), object_(std::shared_ptr<const void>(object)) {}

    bool isNone() const { return kind_ == Kind::None; }
    bool operator==(const HintOwner& o) const {
        if (kind_ != o.kind_) return false;
        if (kind_ == Kind::Tag) return tag_ == o.tag_;
        if (kind_ == Kind::Object) return !object_.owner_before(o.object_) && !o.object_.owner_before(object_);
        return true;
    }

private:
    enum class Kind { None, Tag, Object };
    Kind kind_ = Kind::None;
    std::string tag_;
    std::weak_ptr<const void> object_;
};

}  // namespace game
