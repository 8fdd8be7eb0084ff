#include "PngFile.h"

#include <QImage>
#include <QImageWriter>
#include <QString>

#include <stdexcept>

namespace artgen {

void writePngRgba(const std::filesystem::path& file, const PixelImage& image) {
    QImage rgba(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Colour& pixel = image.at(x, y);
            rgba.setPixel(x, y,
                          qRgba(pixel.red, pixel.green, pixel.blue, pixel.transparent ? 0 : 255));
        }
    }
    // Qt would write its guess of the screen's resolution, which a process with no screen does not
    // know; 96 dpi is what desktops assume for icons, and keeps the output the same everywhere.
    constexpr int kDotsPerMeterAt96Dpi = 3780;
    rgba.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    rgba.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    std::filesystem::create_directories(file.parent_path());
    QImageWriter writer(QString::fromStdString(file.string()), "png");
    if (!writer.write(rgba))
        throw std::runtime_error(file.string() +
                                 ": cannot write: " + writer.errorString().toStdString());
}

} // namespace artgen
