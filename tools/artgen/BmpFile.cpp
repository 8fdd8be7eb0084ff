/*
 * Encodes an image as the bytes of an 8-bit BMP. encodeBmp8 works out the sizes first, because the
 * headers state the file size and where the pixels start, then appends headers, colour table and
 * rows to one ByteBuffer. Each pixel is stored as its position in the palette.
 */
#include "BmpFile.h"

#include "ByteBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace artgen {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

std::uint8_t paletteIndex(const std::vector<Colour>& palette, const Colour& colour) {
    // Equality includes the transparent flag, so a transparent pixel does not match an opaque
    // black entry. encodeBmp8 limits the palette to 256 entries, so the position fits a byte.
    const auto found = std::find(palette.begin(), palette.end(), colour);
    if (found == palette.end())
        throw std::logic_error("pixel colour missing from the palette");
    return static_cast<std::uint8_t>(found - palette.begin());
}

} // namespace

std::vector<std::uint8_t> encodeBmp8(const PixelImage& image, const std::vector<Colour>& palette,
                                     int tableLength) {
    if (static_cast<int>(palette.size()) > tableLength || tableLength > 256)
        throw std::logic_error("palette does not fit the colour table");
    // Rounds up to a multiple of four: a width of 34 gives 37 / 4 * 4 = 36 bytes. With 34 rows and
    // 256 table entries, pixelBytes is 1224 and pixelOffset 14 + 40 + 1024 = 1078.
    const auto rowBytes = static_cast<std::uint32_t>((image.width + 3) / 4 * 4);
    const auto pixelBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    const auto pixelOffset =
        kFileHeaderSize + kInfoHeaderSize + 4 * static_cast<std::uint32_t>(tableLength);

    ByteBuffer out;
    out.u8('B');
    out.u8('M');
    out.u32le(pixelOffset + pixelBytes);
    out.u32le(0);
    out.u32le(pixelOffset);

    out.u32le(kInfoHeaderSize);
    out.u32le(static_cast<std::uint32_t>(image.width));
    out.u32le(static_cast<std::uint32_t>(image.height)); // positive height: rows run bottom-up
    out.u16le(1);
    out.u16le(8);
    out.u32le(0); // BI_RGB, no compression
    out.u32le(pixelBytes);
    out.u32le(0); // no preferred resolution: the window stretches every picture anyway
    out.u32le(0);
    out.u32le(static_cast<std::uint32_t>(tableLength));
    out.u32le(0);

    for (int entry = 0; entry < tableLength; ++entry) {
        const Colour colour = entry < static_cast<int>(palette.size())
                                  ? palette[static_cast<std::size_t>(entry)]
                                  : Colour{0, 0, 0};
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }

    for (int y = image.height - 1; y >= 0; --y) {
        // The headers take 54 bytes, not a multiple of four, so padding is counted from the row's
        // start, not the file's.
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width; ++x)
            out.u8(paletteIndex(palette, image.at(x, y)));
        out.padTo4(rowStart);
    }
    return out.bytes();
}

} // namespace artgen
