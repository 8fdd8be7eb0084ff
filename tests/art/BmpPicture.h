#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// An uncompressed 8-bit BMP: its pixels as Qt decodes them, which is how the program gets them,
// and the header fields Qt does not report (the length of the colour table, the bit depth, the row
// order), read from the bytes.
struct BmpPicture {
    QString problem; // empty when the file is a well-formed 8-bit BMP that Qt decodes

    quint32 infoHeaderSize = 0;
    qint32 width = 0;
    qint32 height = 0; // positive: rows stored bottom-up
    quint32 bitsPerPixel = 0;
    quint32 compression = 0;
    quint32 coloursUsed = 0; // the length of the colour table
    QImage image;

    QRgb at(int x, int y) const { return image.pixel(x, y); }
};

BmpPicture readBmpPicture(const QByteArray& bytes);
