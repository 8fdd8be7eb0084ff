#include "ProgramIcon.h"

#include "ByteBuffer.h"
#include "IconFile.h"
#include "PixelMap.h"
#include "PngFile.h"
#include "XpmFile.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace artgen {
namespace {

PixelImage readIconMap(const std::filesystem::path& file, int size) {
    PixelImage image = readPixelMap(file, size, size);
    const auto& palette = sixteenColourPalette();
    for (const Colour& pixel : image.pixels) {
        if (!pixel.transparent && std::find(palette.begin(), palette.end(), pixel) == palette.end())
            throw std::runtime_error(file.string() + ": colour " + std::to_string(pixel.red) + " " +
                                     std::to_string(pixel.green) + " " +
                                     std::to_string(pixel.blue) +
                                     " is not in the standard 16-colour palette");
    }
    return image;
}

} // namespace

void writeProgramIcon(const std::filesystem::path& artDir, const std::filesystem::path& outDir) {
    const PixelImage large = readIconMap(artDir / "icon_32.txt", 32);
    const PixelImage small = readIconMap(artDir / "icon_16.txt", 16);

    writeFile(outDir / "icon" / "yubikao.ico",
              encodeIco({{twoColourVersion(large), 1}, {large, 4}, {small, 4}}));
    writePngRgba(outDir / "icon" / "yubikao-32.png", large);
    writePngRgba(outDir / "icon" / "yubikao-16.png", small);
    // The window's own icon, compiled into the program.
    writeXpm(outDir / "icon" / "yubikao-32.xpm", large, "yubikao_32_xpm");
    writeXpm(outDir / "icon" / "yubikao-16.xpm", small, "yubikao_16_xpm");

    // Software centres show larger icons. Each is drawn from the picture the nearest size was
    // made for, scaled by a whole number, so that it is no blurrier than the small ones.
    const std::pair<const PixelImage*, int> enlargements[]{
        {&small, 3}, {&large, 2}, {&large, 4}, {&large, 8}};
    for (const auto& [image, factor] : enlargements) {
        const PixelImage scaled = scaledUp(*image, factor);
        writePngRgba(outDir / "icon" / ("yubikao-" + std::to_string(scaled.width) + ".png"),
                     scaled);
    }
}

} // namespace artgen
