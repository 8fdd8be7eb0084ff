/*
 * Reads a text pixel map into a PixelImage. MapReader supplies the lines and keeps their number
 * for error messages; readPixelMap passes legend lines to readLegendLine until the 'pixels' line,
 * then turns each character into its legend colour. The helpers share the one reader, so a failure
 * in any of them names the line being read.
 */
#include "PixelMap.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

class MapReader {
public:
    explicit MapReader(const std::filesystem::path& file) : file_(file), in_(file) {
        if (!in_)
            throw std::runtime_error(file.string() + ": cannot open");
    }

    bool nextLine(std::string& line) {
        if (!std::getline(in_, line))
            return false;
        // Counted only after a successful read, so an error found at the end of the file names the
        // last line.
        ++lineNumber_;
        // Without this, a file with Windows line ends would fail the 'pixels' comparison, and its
        // rows would be one character too wide.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }

    [[noreturn]] void fail(const std::string& reason) const {
        throw std::runtime_error(file_.string() + ":" + std::to_string(lineNumber_) + ": " +
                                 reason);
    }

private:
    std::filesystem::path file_;
    std::ifstream in_;
    int lineNumber_ = 0;
};

int readChannel(std::istringstream& fields, const MapReader& reader) {
    // Read as an int so that -1 or 256 is seen and refused; a uint8_t would be read as a single
    // character.
    int value = -1;
    if (!(fields >> value) || value < 0 || value > 255)
        reader.fail("a colour needs red, green and blue from 0 to 255, or 'transparent'");
    return value;
}

void readLegendLine(const std::string& line, std::map<char, Colour>& legend,
                    const MapReader& reader) {
    std::istringstream fields(line);
    std::string keyword;
    std::string symbol;
    fields >> keyword >> symbol;
    if (keyword != "colour" || symbol.size() != 1)
        reader.fail("expected 'colour C RED GREEN BLUE', 'colour C transparent' or 'pixels'");
    if (legend.contains(symbol[0]))
        reader.fail(std::string("character '") + symbol + "' is already in the legend");
    // The next field may be a word or a number, so its place is kept: it is read as a word first
    // and, unless that is 'transparent', read again as red.
    const auto afterSymbol = fields.tellg();
    std::string firstValue;
    fields >> firstValue;
    if (firstValue == "transparent") {
        legend[symbol[0]] = kTransparentColour;
        return;
    }
    // Reading the word can leave the stream at its end or failed, as when the line stops after the
    // character. The state is cleared before going back, and readChannel then reports what is
    // missing.
    fields.clear();
    fields.seekg(afterSymbol);
    Colour colour;
    colour.red = static_cast<std::uint8_t>(readChannel(fields, reader));
    colour.green = static_cast<std::uint8_t>(readChannel(fields, reader));
    // What follows blue is not read, which leaves room for a colour's name.
    colour.blue = static_cast<std::uint8_t>(readChannel(fields, reader));
    legend[symbol[0]] = colour;
}

} // namespace

PixelImage readPixelMap(const std::filesystem::path& file, int width, int height) {
    MapReader reader(file);
    std::map<char, Colour> legend;
    std::string line;
    bool sawPixels = false;
    while (!sawPixels && reader.nextLine(line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line == "pixels")
            sawPixels = true;
        else
            readLegendLine(line, legend, reader);
    }
    if (!sawPixels)
        reader.fail("no 'pixels' line");

    PixelImage image(width, height);
    int row = 0;
    while (reader.nextLine(line)) {
        // Once the image is full only blank lines may follow. They skip the increment below, so
        // row stays the number of real rows; a blank line before that fails the width test.
        if (row == height) {
            if (line.empty())
                continue;
            reader.fail("more than the " + std::to_string(height) + " pixel rows expected");
        }
        if (static_cast<int>(line.size()) != width)
            reader.fail("row is " + std::to_string(line.size()) + " pixels wide, expected " +
                        std::to_string(width));
        for (int x = 0; x < width; ++x) {
            // find, unlike [], does not add an unknown character to the legend as a default
            // colour.
            const auto found = legend.find(line[static_cast<std::size_t>(x)]);
            if (found == legend.end())
                reader.fail(std::string("unknown pixel character '") +
                            line[static_cast<std::size_t>(x)] + "' in column " +
                            std::to_string(x + 1));
            image.at(x, row) = found->second;
        }
        ++row;
    }
    if (row != height)
        reader.fail("only " + std::to_string(row) + " pixel rows, expected " +
                    std::to_string(height));
    return image;
}

} // namespace artgen
