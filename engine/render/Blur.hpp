#pragma once
#include <cstdint>

namespace engine::render {

// Box blur of a premultiplied ARGB32 image, in place. Each pass runs one
// horizontal box of about blurX pixels and one vertical box of about blurY
// pixels over all four channels; three passes come close to a Gaussian. Pixels
// outside the image count as transparent, so alpha spreads into any
// transparent margin (see blurPadding). Amounts of 1 or less leave an axis as
// it is; passes are clamped to 1..3.
void boxBlur(std::uint8_t* data, int width, int height, int stride, double blurX, double blurY, int passes);

// Box radius in pixels used for a blur amount.
int blurRadius(double blur);
// Transparent margin that a blur of that amount and passes can spread into.
int blurPadding(double blur, int passes);

}  // namespace engine::render
