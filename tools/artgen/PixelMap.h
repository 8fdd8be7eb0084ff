#pragma once

#include "PixelImage.h"

#include <filesystem>

namespace artgen {

// Reads a text pixel map: comment lines starting with '#', then one legend line per character,
//   colour C RED GREEN BLUE [name]    or    colour C transparent
// then the line "pixels" followed by one row of characters per pixel row.
// Throws with "file:line: reason" when the map is not exactly width x height known characters.
PixelImage readPixelMap(const std::filesystem::path& file, int width, int height);

} // namespace artgen
