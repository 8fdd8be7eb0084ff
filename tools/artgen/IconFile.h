#pragma once

#include "PixelImage.h"

#include <cstdint>
#include <vector>

namespace artgen {

// The standard 16-colour Windows palette, in its usual index order.
const std::vector<Colour>& sixteenColourPalette();

const std::vector<Colour>& twoColourPalette();

// The two-colour image is made from the 16-colour one: white stays white, transparent stays
// transparent, and every other colour (outline, title bar, shadow) becomes black.
PixelImage twoColourVersion(const PixelImage& image);

struct IconImage {
    PixelImage image;
    int bitsPerPixel; // 1 or 4
};

// A Windows .ico file: every image as a colour bitmap plus an AND mask that is set where the
// image is transparent.
std::vector<std::uint8_t> encodeIco(const std::vector<IconImage>& images);

} // namespace artgen
