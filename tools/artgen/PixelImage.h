#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace artgen {

// One pixel's colour. Only the icon maps use transparent pixels; the game's pictures are opaque.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool transparent = false;

    friend auto operator<=>(const Colour&, const Colour&) = default;
};

inline constexpr Colour kTransparentColour{0, 0, 0, true};

// A picture as read from its text map, row by row from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    PixelImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {}

    Colour& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const Colour& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

PixelImage turnedQuarterClockwise(const PixelImage& image);

// Mirrors about the top-left to bottom-right diagonal.
PixelImage transposed(const PixelImage& image);

PixelImage recoloured(PixelImage image, Colour from, Colour to);

// Each pixel as a square of factor x factor pixels: larger, and as crisp as the drawing.
PixelImage scaledUp(const PixelImage& image, int factor);

} // namespace artgen
