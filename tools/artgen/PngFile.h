#pragma once

#include "PixelImage.h"

#include <filesystem>

namespace artgen {

// Writes an 8-bit RGBA PNG through Qt's encoder. Its bytes follow the zlib Qt uses, so the art
// check compares PNGs by their decoded pixels.
void writePngRgba(const std::filesystem::path& file, const PixelImage& image);

} // namespace artgen
