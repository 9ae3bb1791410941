/*
 * Maps present paths to and from their flag words, and picks a window's path from a forced choice
 * or a renderer report.
 */
#include "engine/app/PresentPath.hpp"

#include <cctype>

namespace engine {

namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, which a plain char may hold; hence
    // the cast.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const char* toString(PresentPath path) {
    switch (path) {
        case PresentPath::Surface: return "surface";
        case PresentPath::Texture: return "texture";
        case PresentPath::Auto: break;
    }
    return "auto";
}

// Compares against toString, so both directions share one spelling. Case counts, and out is left
// alone on false.
bool parsePresentPath(std::string_view text, PresentPath& out) {
    for (PresentPath p : {PresentPath::Auto, PresentPath::Surface, PresentPath::Texture})
        if (text == toString(p)) {
            out = p;
            return true;
        }
    return false;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
    const std::string r = lowered(glRenderer);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic"})
        if (r.find(soft) != std::string::npos) return true;
    return false;
}

// A report named "opengl" whose glRenderer contains "llvmpipe" gives Surface; for a name without
// "opengl", glRenderer isn't looked at.
PresentPath choosePresentPath(PresentPath forced, const RendererReport* offered) {
    if (forced != PresentPath::Auto) return forced;
    if (!offered || offered->softwareFlag || offered->name == "software") return PresentPath::Surface;
    // An OpenGL renderer is a GPU only when its GL is not drawn by the CPU.
    if (lowered(offered->name).find("opengl") != std::string::npos && isSoftwareRasteriser(offered->glRenderer))
        return PresentPath::Surface;
    return PresentPath::Texture;
}

}  // namespace engine
