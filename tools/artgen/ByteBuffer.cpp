/*
 * Writes a finished byte vector to a file, making its folder first.
 */
#include "ByteBuffer.h"

#include <fstream>
#include <stdexcept>

namespace artgen {

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open sets the stream's fail state too, so this one test covers both steps.
    if (!out)
        throw std::runtime_error(file.string() + ": cannot write");
}

} // namespace artgen
