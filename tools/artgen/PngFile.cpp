#include "PngFile.h"

#include "ByteBuffer.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace artgen {
namespace {

std::uint32_t crc32(const std::vector<std::uint8_t>& bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void appendChunk(ByteBuffer& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    ByteBuffer typedData;
    for (const char letter : type) {
        typedData.u8(static_cast<std::uint8_t>(letter));
    }
    typedData.append(data);
    out.u32be(static_cast<std::uint32_t>(data.size()));
    out.append(typedData.bytes());
    out.u32be(crc32(typedData.bytes()));
}

std::vector<std::uint8_t> storedZlibStream(const std::vector<std::uint8_t>& raw) {
    constexpr std::size_t maxStoredBlock = 65535;
    ByteBuffer out;
    out.u8(0x78);
    out.u8(0x01);
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min(maxStoredBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.u8(last ? 1 : 0);
        out.u16le(static_cast<std::uint32_t>(length));
        out.u16le(static_cast<std::uint32_t>(~length & 0xFFFFu));
        out.append({raw.begin() + static_cast<std::ptrdiff_t>(offset),
                    raw.begin() + static_cast<std::ptrdiff_t>(offset + length)});
        offset += length;
    } while (offset < raw.size());
    out.u32be(adler32(raw));
    return out.bytes();
}

} // namespace

std::vector<std::uint8_t> encodePngRgba(const PixelImage& image) {
    ByteBuffer out;
    constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const std::uint8_t byte : signature) {
        out.u8(byte);
    }

    ByteBuffer header;
    header.u32be(static_cast<std::uint32_t>(image.width));
    header.u32be(static_cast<std::uint32_t>(image.height));
    header.u8(8); // bits per channel
    header.u8(6); // RGBA
    header.u8(0);
    header.u8(0);
    header.u8(0);
    appendChunk(out, "IHDR", header.bytes());

    ByteBuffer scanlines;
    for (int y = 0; y < image.height; ++y) {
        scanlines.u8(0); // no filter
        for (int x = 0; x < image.width; ++x) {
            const Colour& pixel = image.at(x, y);
            scanlines.u8(pixel.red);
            scanlines.u8(pixel.green);
            scanlines.u8(pixel.blue);
            scanlines.u8(pixel.transparent ? 0 : 255);
        }
    }
    appendChunk(out, "IDAT", storedZlibStream(scanlines.bytes()));
    appendChunk(out, "IEND", {});
    return out.bytes();
}

} // namespace artgen
