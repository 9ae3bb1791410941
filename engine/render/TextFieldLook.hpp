#pragma once
#include "engine/display/TextField.hpp"
#include "engine/render/TextPainter.hpp"

namespace engine::render {

// Text starts this far inside its box on each side, as in the editor.
constexpr double kTextGutter = 2;

// How a text field's text is laid out and drawn: its format, aligned within
// the box less the gutters, wrapped there when wordWrap is on.
TextLook textLook(const TextField& tf);

}  // namespace engine::render
