#pragma once
// Private to engine/render: the frame the renderer keeps for the window,
// drawn again only where it is damaged, and its copy into a caller's surface.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Damage.hpp"
#include "engine/render/KeptRasters.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TreeDrawer.hpp"

namespace engine {
class Stage;
}  // namespace engine

namespace engine::render::detail {

class WindowFrames {
public:
    WindowFrames(RenderStats& stats, SpriteCache& sprites, KeptRasters& kept, TreeDrawer& drawer)
        : stats_(stats), sprites_(sprites), kept_(kept), drawer_(drawer) {}

    // A window frame of width x height device pixels into the kept frame:
    // only what changed since the previous one is drawn again, over it.
    const WindowFrame& draw(const Stage& stage, int width, int height, const Matrix& toDevice);

    // A frame drawn from scratch straight into target: the stage colour, then
    // the content (screenshots; nothing kept is used but cacheAsBitmap rasters).
    void renderFresh(const Stage& stage, cairo_surface_t* target, const Matrix& toDevice);

    // Copies a window frame into target: all of it, or only its damage when
    // the target holds the previous window frame.
    static void copy(const WindowFrame& frame, cairo_surface_t* target, bool targetHoldsLastFrame);

private:
    struct KeptPatch {
        PixelBox box;
        SurfacePtr pixels;
    };

    // The frame as it shows where something lies above its veil: the veiled
    // kept pixels with that drawn over them, one patch per joined box (none
    // without a veil). With keepUntouched, a patch of the same box that no
    // damage of `out` touches is kept from the last frame. Returns the last
    // frame's patches (those kept have no pixels left).
    std::vector<KeptPatch> makePatches(const Pass& pass, WindowFrame& out, std::vector<PixelBox> above,
                                       const PixelBox& frameBox, bool keepUntouched);

    // What the last window frame drew.
    struct FrameMemory {
        SurfacePtr pixels;  // the last frame
        std::weak_ptr<const DisplayObject> stage;
        std::uint64_t setting = 0;  // stage colour, size, device matrix
        PieceMap pieces;
        Veil veil;  // what it showed over its pixels ...
        std::weak_ptr<const DisplayObject> veilOwner;
        std::vector<KeptPatch> patches;  // ... and above that
    };

    RenderStats& stats_;
    SpriteCache& sprites_;
    KeptRasters& kept_;
    TreeDrawer& drawer_;
    FrameMemory memory_;
    WindowFrame last_;
};

}  // namespace engine::render::detail
