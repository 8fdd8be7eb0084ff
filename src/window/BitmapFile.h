#pragma once

#include <QByteArrayView>
#include <QImage>

// Decodes an uncompressed BMP file of 8 bits a pixel with a colour table, its rows stored
// bottom-up, the form of every picture of the game, into an opaque image; a null image for
// anything else, or a file cut short or pointing past its colour table.
//
// The game reads its pictures itself rather than through QImageReader, which loads every image
// format plugin installed (JPEG, GIF, ICO ...) to ask whether it reads BMP before it uses its
// own reader: half a megabyte and a few milliseconds of start-up spent on nothing it shows.
QImage decodeBitmap(QByteArrayView file);
