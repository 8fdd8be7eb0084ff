#pragma once

#include <QImage>
#include <QString>

namespace artgen {

// How two decoded images differ: their size, their format (which says whether there is an alpha
// channel) or the first pixel that is not the same, alpha included. Empty when they are the same.
QString pixelDifference(const QImage& expected, const QImage& actual);

// The same for two image files, which may be encoded differently; also says which file does not
// decode.
QString fileDifference(const QString& expectedFile, const QString& actualFile);

} // namespace artgen
