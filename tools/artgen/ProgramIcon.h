#pragma once

#include <filesystem>

namespace artgen {

// Writes icon/yubikao.ico (32 x 32 two-colour, 32 x 32 and 16 x 16 sixteen-colour) and the
// sixteen-colour images again as icon/yubikao-32.png and icon/yubikao-16.png.
void writeProgramIcon(const std::filesystem::path& artDir, const std::filesystem::path& outDir);

} // namespace artgen
