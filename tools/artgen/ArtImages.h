#pragma once

#include <QImage>
#include <QString>

// Reads a text pixel map (assets/art/README.md): comment lines starting with '#', then a legend
// line per character, "colour C RED GREEN BLUE [note]" or "colour C transparent", then the line
// "pixels" and a row of characters per pixel row. Throws "file:line: reason" unless the map is
// exactly width x height characters of its legend.
QImage readPixelMap(const QString& file, int width, int height);

// Throws naming the file when an opaque pixel's colour is not one of colours.
void checkColours(const QImage& image, const QList<QRgb>& colours, const QString& file,
                  const char* whichColours);

// Writes an image through Qt's writer for the file's suffix, at 96 dpi, the resolution desktops
// assume (Qt would write its guess of the screen's).
void writeImage(const QString& file, QImage image);

// Each throws naming the file it cannot write.
void writeGamePictures(const QString& artDir, const QString& picturesDir); // I1_0.bmp ... I2_3.bmp
void writeProgramIcon(const QString& artDir, const QString& iconDir); // yubikao.ico, -N.png, -N.xpm
