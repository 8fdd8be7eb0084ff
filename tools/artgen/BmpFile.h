#pragma once

#include "PixelImage.h"

#include <cstdint>
#include <vector>

namespace artgen {

// An uncompressed 8-bit bottom-up BMP whose colour table has exactly tableLength entries:
// the palette first, the rest black.
std::vector<std::uint8_t> encodeBmp8(const PixelImage& image, const std::vector<Colour>& palette,
                                     int tableLength);

} // namespace artgen
