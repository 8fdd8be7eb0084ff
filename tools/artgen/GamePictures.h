#pragma once

#include <filesystem>

namespace artgen {

// Writes the five faces and four hands as pictures/I1_0.bmp ... pictures/I2_3.bmp.
void writeGamePictures(const std::filesystem::path& artDir, const std::filesystem::path& outDir);

} // namespace artgen
