#pragma once
#include <string>
#include <string_view>

namespace engine {

// How frames reach the screen.
// - Surface: the window's own surface (an X shared-memory image, a system
//   framebuffer), only the damaged rectangles sent on, SDL kept off GL for it.
//   Cheapest where drawing on screen is done by the CPU anyway.
// - Texture: one streaming texture of the renderer SDL offers, copied to the
//   window and presented: a real GPU shows it for almost nothing.
// - Auto: Texture on a GPU renderer, Surface on a software one in disguise
//   (an OpenGL renderer on a software rasteriser, SDL's software renderer)
//   or when SDL offers no renderer.
enum class PresentPath { Auto, Surface, Texture };

const char* toString(PresentPath path);
// "auto", "surface", "texture"; false for anything else.
bool parsePresentPath(std::string_view text, PresentPath& out);

// What SDL's accelerated renderer turned out to be: its name, whether SDL
// flags it as software, and for an OpenGL one what GL_RENDERER reports.
struct RendererReport {
    std::string name;
    bool softwareFlag = false;
    std::string glRenderer;
};

// True for a GL_RENDERER string of a software rasteriser (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader, Windows' GDI Generic).
bool isSoftwareRasteriser(std::string_view glRenderer);

// The path a window takes: the forced one, else Texture only for a renderer
// that really is a GPU (null: SDL offered no accelerated renderer).
PresentPath choosePresentPath(PresentPath forced, const RendererReport* offered);

}  // namespace engine
