#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// One image of a Windows .ico file: what its directory entry and bitmap header say, its colour
// table as stored (Qt drops it when it applies the mask), and its pixels as Qt decodes them.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    QList<QRgb> palette;
    QImage pixels; // ARGB32, fully transparent where the AND mask is set
};

// Reads every image of an uncompressed-bitmap .ico; the problem string is empty when it parses.
QList<IconImage> readIconImages(const QByteArray& ico, QString& problem);
