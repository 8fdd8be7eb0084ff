/*
 * Makes changed copies of an image: turned, mirrored, recoloured or enlarged. The geometric ones
 * loop over the new image and work out which source pixel each place takes, so no place is left
 * unset.
 */
#include "PixelImage.h"

namespace artgen {

PixelImage turnedQuarterClockwise(const PixelImage& image) {
    PixelImage turned(image.height, image.width);
    for (int y = 0; y < turned.height; ++y) {
        // The source's bottom row becomes the left column: in a source 35 high, x = 0 reads row 34
        // and x = 34 reads row 0.
        for (int x = 0; x < turned.width; ++x)
            turned.at(x, y) = image.at(y, image.height - 1 - x);
    }
    return turned;
}

PixelImage transposed(const PixelImage& image) {
    PixelImage mirrored(image.height, image.width);
    for (int y = 0; y < mirrored.height; ++y) {
        for (int x = 0; x < mirrored.width; ++x)
            mirrored.at(x, y) = image.at(y, x);
    }
    return mirrored;
}

PixelImage recoloured(PixelImage image, Colour from, Colour to) {
    for (Colour& pixel : image.pixels) {
        // The transparent flag must match as well as the channels.
        if (pixel == from)
            pixel = to;
    }
    return image;
}

PixelImage scaledUp(const PixelImage& image, int factor) {
    PixelImage scaled(image.width * factor, image.height * factor);
    for (int y = 0; y < scaled.height; ++y) {
        // Whole-number division repeats pixels: with factor 3, x = 0, 1 and 2 read source column
        // 0, and x = 3 reads column 1.
        for (int x = 0; x < scaled.width; ++x)
            scaled.at(x, y) = image.at(x / factor, y / factor);
    }
    return scaled;
}

} // namespace artgen
