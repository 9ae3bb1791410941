#pragma once
// Private to engine/render: the state of one drawing of a tree.
#include <unordered_set>

#include "engine/display/DisplayObject.hpp"
#include "engine/render/RenderBasics.hpp"

namespace engine::render::detail {

// State of one drawContent call or window frame.
struct Pass {
    const DisplayObject* root = nullptr;
    Matrix toDevice;
    double blurScale = 1;
    std::unordered_set<const DisplayObject*> masks;
    // Window frames keep rasters of steady objects; drawing into a
    // bitmap draws everything afresh (except cacheAsBitmap objects).
    bool retain = false;
};

Pass makePass(const DisplayObject& root, const Matrix& toDevice, bool retain);

// Content matrix (content coordinates -> device) of an object anywhere,
// as seen from the root of the pass.
Matrix contentToDevice(const Pass& pass, const DisplayObject& o);

}  // namespace engine::render::detail
