#include "GamePictures.h"

#include "BmpFile.h"
#include "ByteBuffer.h"
#include "PixelMap.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {
namespace {

constexpr Colour kLightGrey{192, 192, 192};
constexpr Colour kBlack{0, 0, 0};
// Shows as black, but is a colour of its own in the outlines of the hands other than the left one.
constexpr Colour kNearBlack{0, 0, 4};
constexpr Colour kLightYellow{255, 255, 128};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kCyan{0, 255, 255};
constexpr Colour kLightCyan{128, 255, 255};

// Every colour a picture may use, in the order the colour tables list them.
const std::vector<Colour> kGameColours{kLightGrey, kBlack, kNearBlack, kLightYellow,
                                       kWhite,     kRed,   kCyan,      kLightCyan};

constexpr int kFaceSize = 34;
constexpr int kHandLength = 40;
constexpr int kHandBreadth = 35;

std::string describe(const Colour& colour) {
    if (colour.transparent)
        return "transparent";
    return std::to_string(colour.red) + " " + std::to_string(colour.green) + " " +
           std::to_string(colour.blue);
}

PixelImage readGameMap(const std::filesystem::path& file, int width, int height) {
    PixelImage image = readPixelMap(file, width, height);
    for (const Colour& pixel : image.pixels) {
        if (std::find(kGameColours.begin(), kGameColours.end(), pixel) == kGameColours.end())
            throw std::runtime_error(file.string() + ": colour " + describe(pixel) +
                                     " is not one of the game's colours");
    }
    return image;
}

std::vector<Colour> paletteOf(const PixelImage& image) {
    std::vector<Colour> palette;
    std::copy_if(kGameColours.begin(), kGameColours.end(), std::back_inserter(palette),
                 [&](const Colour& colour) {
                     return std::find(image.pixels.begin(), image.pixels.end(), colour) !=
                            image.pixels.end();
                 });
    return palette;
}

void writePicture(const std::filesystem::path& outDir, const std::string& name,
                  const PixelImage& image, int colourTableLength) {
    const auto palette = paletteOf(image);
    writeFile(outDir / "pictures" / (name + ".bmp"), encodeBmp8(image, palette, colourTableLength));
}

} // namespace

void writeGamePictures(const std::filesystem::path& artDir, const std::filesystem::path& outDir) {
    for (int face = 0; face < 5; ++face) {
        const std::string name = "I1_" + std::to_string(face);
        writePicture(outDir, name, readGameMap(artDir / (name + ".txt"), kFaceSize, kFaceSize),
                     256);
    }

    const PixelImage pointingLeft = readGameMap(artDir / "I2_0.txt", kHandLength, kHandBreadth);
    const PixelImage pointingRight = readGameMap(artDir / "I2_2.txt", kHandLength, kHandBreadth);
    // The upward and downward hands are the sideways drawings turned, with their outline in
    // near-black like the right hand's.
    const PixelImage pointingUp =
        recoloured(turnedQuarterClockwise(pointingLeft), kBlack, kNearBlack);
    const PixelImage pointingDown = recoloured(transposed(pointingRight), kBlack, kNearBlack);

    writePicture(outDir, "I2_0", pointingLeft, 228);
    writePicture(outDir, "I2_1", pointingUp, 228);
    writePicture(outDir, "I2_2", pointingRight, 228);
    writePicture(outDir, "I2_3", pointingDown, 249);
}

} // namespace artgen
