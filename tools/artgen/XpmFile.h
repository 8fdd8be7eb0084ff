#pragma once

#include "PixelImage.h"

#include <filesystem>
#include <string>

namespace artgen {

// Writes an image as XPM, a C array of strings, named arrayName: the program compiles it in and
// Qt builds the image from it directly, with no file to read and no image reader to start.
void writeXpm(const std::filesystem::path& file, const PixelImage& image,
              const std::string& arrayName);

} // namespace artgen
