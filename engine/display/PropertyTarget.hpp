#pragma once
#include <string_view>

namespace engine {

// An object with named numeric properties that tweens can drive. Display objects
// expose x, y, scaleX, scaleY, rotation, alpha (and clips their frame); any other
// object (a scroll offset, an angle) can implement this to be tweened too.
class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;
    // False when the object has no numeric property of that name.
    virtual bool getNumber(std::string_view name, double& out) const = 0;
    // False when the object has no numeric property of that name.
    virtual bool setNumber(std::string_view name, double value) = 0;
};

}  // namespace engine
