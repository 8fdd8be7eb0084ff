#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>

// An uncompressed 8-bit BMP as stored, read field by field rather than through Qt's decoder, so
// that the tests see the colour table and header exactly as the program gets them.
struct BmpPicture {
    QString problem; // empty when the file is a well-formed 8-bit BMP

    quint32 infoHeaderSize = 0;
    qint32 width = 0;
    qint32 height = 0; // positive: rows stored bottom-up
    quint32 bitsPerPixel = 0;
    quint32 compression = 0;
    quint32 coloursUsed = 0; // the length of the colour table
    QList<QRgb> colourTable;
    QList<QRgb> pixels; // row by row from the top

    QRgb at(int x, int y) const { return pixels[y * width + x]; }
};

BmpPicture readBmpPicture(const QByteArray& bytes);
