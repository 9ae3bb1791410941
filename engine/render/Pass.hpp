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
    // A window frame's veil (see WindowFrame): its own drawing is left out,
    // and the containers holding it are drawn in place, never from a kept
    // raster that would hold the frame without it.
    const DisplayObject* veil = nullptr;
    std::unordered_set<const DisplayObject*> veilHolders;
    // A damaged box of a window frame inside an occluder's core is drawn
    // from the occluder up: what lies beneath it (the stage colour, the own
    // drawings of the containers holding it, what comes before it) is left
    // out, and its holders are drawn in place, never from a kept raster that
    // would be made without what lies beneath.
    const DisplayObject* occluder = nullptr;
    std::unordered_set<const DisplayObject*> occluderHolders;
};

Pass makePass(const DisplayObject& root, const Matrix& toDevice, bool retain);

// Content matrix (content coordinates -> device) of an object anywhere,
// as seen from the root of the pass.
Matrix contentToDevice(const Pass& pass, const DisplayObject& o);

}  // namespace engine::render::detail
