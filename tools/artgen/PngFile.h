#pragma once

#include "PixelImage.h"

#include <cstdint>
#include <vector>

namespace artgen {

// An 8-bit RGBA PNG. The image data is stored in uncompressed deflate blocks, so the bytes do
// not depend on any compression library's version.
std::vector<std::uint8_t> encodePngRgba(const PixelImage& image);

} // namespace artgen
