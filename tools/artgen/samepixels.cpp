// samepixels: whether two image files decode to the same picture, however each was compressed.
// The art check uses it for the PNGs, whose bytes depend on the zlib that wrote them.

#include "PixelDifference.h"

#include <QString>

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: samepixels EXPECTED ACTUAL\n"
                     "  exits 0 when both decode to the same size, format and pixels\n";
        return 2;
    }
    const QString difference =
        artgen::fileDifference(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!difference.isEmpty()) {
        std::cerr << qPrintable(difference) << '\n';
        return 1;
    }
    return 0;
}
