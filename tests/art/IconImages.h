#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// One image of a Windows .ico file as stored: its directory entry and its pixels, decoded from the
// colour bits and the AND mask (transparent where the mask is set).
struct IconImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    QList<QRgb> palette;
    QImage pixels; // ARGB32, fully transparent where the AND mask is set
};

// Reads every image of an uncompressed-bitmap .ico; the problem string is empty when it parses.
QList<IconImage> readIconImages(const QByteArray& ico, QString& problem);
