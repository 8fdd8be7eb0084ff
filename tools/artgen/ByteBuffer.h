#pragma once

#include <QtEndian>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace artgen {

// The bytes of one BMP or ICO file, whose fields are little-endian.
class ByteBuffer {
public:
    void u8(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    void u16le(std::uint16_t value) { appendLittleEndian(value); }
    void u32le(std::uint32_t value) { appendLittleEndian(value); }
    void append(const std::vector<std::uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }
    // Pads to the next multiple of four, as every bitmap row must be.
    void padTo4(std::size_t rowStart) {
        while ((bytes_.size() - rowStart) % 4 != 0)
            u8(0);
    }

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    template <typename Field> void appendLittleEndian(Field value) {
        bytes_.resize(bytes_.size() + sizeof value);
        qToLittleEndian(value, bytes_.data() + bytes_.size() - sizeof value);
    }

    std::vector<std::uint8_t> bytes_;
};

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

} // namespace artgen
