/*
 * Encodes a set of images as one Windows icon file. encodeIco first turns each image into its own
 * block of header, palette, colour rows and mask rows, because the directory at the front must
 * give every block's size and offset; the blocks then follow in directory order. Colour rows and
 * mask rows share one packing routine and differ only in the function that gives a pixel's bits.
 * twoColourVersion prepares an image for the two-entry palette, where other opaque colours would
 * make paletteIndex throw.
 */
#include "IconFile.h"

#include "ByteBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace artgen {
namespace {

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

// Any depth but 1 gets the sixteen colours, so the depth must be 1 or 4 for the indexes to fit
// their bits.
const std::vector<Colour>& paletteFor(int bitsPerPixel) {
    return bitsPerPixel == 1 ? twoColourPalette() : sixteenColourPalette();
}

std::uint32_t paletteIndex(const std::vector<Colour>& palette, const Colour& colour) {
    if (colour.transparent)
        return 0; // the AND mask hides it; black under the mask is what Windows expects
    const auto found = std::find(palette.begin(), palette.end(), colour);
    if (found == palette.end())
        throw std::runtime_error("icon colour " + std::to_string(colour.red) + " " +
                                 std::to_string(colour.green) + " " + std::to_string(colour.blue) +
                                 " is not in its palette");
    return static_cast<std::uint32_t>(found - palette.begin());
}

// Packs rows bottom-up, several pixels per byte with the leftmost in the high bits.
template <typename BitsOfPixel>
void appendPackedRows(ByteBuffer& out, const PixelImage& image, int bitsPerPixel,
                      BitsOfPixel bitsOf) {
    const int pixelsPerByte = 8 / bitsPerPixel;
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width; x += pixelsPerByte) {
            std::uint32_t byte = 0;
            // Each turn shifts the earlier pixels up: at 4 bits, indexes 7 and 9 give 0x07, then
            // 0x79. Places past the right edge are filled with 0, which keeps the real pixels in
            // the high bits when the width is not a multiple of pixelsPerByte.
            for (int i = 0; i < pixelsPerByte; ++i)
                byte =
                    (byte << bitsPerPixel) | (x + i < image.width ? bitsOf(image.at(x + i, y)) : 0);
            out.u8(byte);
        }
        // A mask row 16 pixels wide takes 2 bytes and is padded to 4.
        out.padTo4(rowStart);
    }
}

std::vector<std::uint8_t> encodeImage(const IconImage& icon) {
    const PixelImage& image = icon.image;
    const std::vector<Colour>& palette = paletteFor(icon.bitsPerPixel);

    ByteBuffer colourRows;
    appendPackedRows(colourRows, image, icon.bitsPerPixel,
                     [&](const Colour& c) { return paletteIndex(palette, c); });
    // Packed at 1 bit whatever the image's depth, so its rows can be shorter than the colour rows
    // and are padded on their own.
    ByteBuffer maskRows;
    appendPackedRows(maskRows, image, 1, [](const Colour& c) { return c.transparent ? 1u : 0u; });

    ByteBuffer out;
    out.u32le(40);
    out.u32le(static_cast<std::uint32_t>(image.width));
    out.u32le(static_cast<std::uint32_t>(image.height * 2)); // colour rows and mask rows together
    out.u16le(1);
    out.u16le(static_cast<std::uint16_t>(icon.bitsPerPixel));
    out.u32le(0);
    // Counts the pixel rows alone, without the 40-byte header or the palette; the directory entry
    // gives the size of the whole block.
    out.u32le(static_cast<std::uint32_t>(colourRows.size() + maskRows.size()));
    out.u32le(0);
    out.u32le(0);
    out.u32le(0);
    out.u32le(0);
    for (const Colour& colour : palette) {
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }
    out.append(colourRows.bytes());
    out.append(maskRows.bytes());
    return out.bytes();
}

} // namespace

const std::vector<Colour>& sixteenColourPalette() {
    static const std::vector<Colour> palette{
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    return palette;
}

const std::vector<Colour>& twoColourPalette() {
    static const std::vector<Colour> palette{kBlack, kWhite};
    return palette;
}

PixelImage twoColourVersion(const PixelImage& image) {
    PixelImage mono = image;
    for (Colour& pixel : mono.pixels) {
        // Transparent pixels keep their flag, which encodeImage needs for the mask.
        if (!pixel.transparent && pixel != kWhite)
            pixel = kBlack;
    }
    return mono;
}

std::vector<std::uint8_t> encodeIco(const std::vector<IconImage>& images) {
    constexpr std::uint32_t kDirectorySize = 6;
    constexpr std::uint32_t kEntrySize = 16;

    std::vector<std::vector<std::uint8_t>> encoded;
    for (const IconImage& icon : images)
        encoded.push_back(encodeImage(icon));

    ByteBuffer out;
    out.u16le(0);
    out.u16le(1); // an icon, not a cursor
    out.u16le(static_cast<std::uint16_t>(images.size()));
    // The first block starts right after the directory: with three images, at 6 + 16 * 3 = 54.
    // Each entry then moves the offset on by its block's size.
    auto offset = kDirectorySize + kEntrySize * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& icon = images[i];
        // u8 keeps the low byte, so a side of 256 is written as 0, which the icon format reads as
        // 256.
        out.u8(static_cast<std::uint32_t>(icon.image.width));
        out.u8(static_cast<std::uint32_t>(icon.image.height));
        out.u8(1u << icon.bitsPerPixel); // colour count
        out.u8(0);
        out.u16le(1);
        out.u16le(static_cast<std::uint16_t>(icon.bitsPerPixel));
        out.u32le(static_cast<std::uint32_t>(encoded[i].size()));
        out.u32le(offset);
        offset += static_cast<std::uint32_t>(encoded[i].size());
    }
    // Must run in the same order as the entries, since their offsets assume it.
    for (const auto& image : encoded)
        out.append(image);
    return out.bytes();
}

} // namespace artgen
