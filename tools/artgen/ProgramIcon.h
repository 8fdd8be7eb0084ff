#pragma once

#include <filesystem>

namespace artgen {

// Writes icon/yubikao.ico (32 x 32 two-colour, 32 x 32 and 16 x 16 sixteen-colour), the
// sixteen-colour images again as icon/yubikao-32.png and icon/yubikao-16.png, and those scaled up
// pixel for pixel as icon/yubikao-48.png (16 x 3), -64, -128 and -256.png (32 x 2, 4 and 8).
void writeProgramIcon(const std::filesystem::path& artDir, const std::filesystem::path& outDir);

} // namespace artgen
