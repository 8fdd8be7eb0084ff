// artgen: the game's pictures and icon, made from the text pixel maps in assets/art and written
// through Qt's image writers (tests/art checks that the committed files are what it makes).

#include "ArtImages.h"

#include <QDir>

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: artgen ART_DIR OUT_DIR\n"
                     "  reads the pixel maps in ART_DIR and writes OUT_DIR/pictures/*.bmp,\n"
                     "  OUT_DIR/icon/yubikao.ico,\n"
                     "  OUT_DIR/icon/yubikao-{16,32,48,64,128,192,256,512}.png\n"
                     "  and OUT_DIR/icon/yubikao-{16,32}.xpm\n";
        return 2;
    }
    const QString artDir = QString::fromLocal8Bit(argv[1]),
                  outDir = QString::fromLocal8Bit(argv[2]);
    try {
        QDir().mkpath(outDir + "/pictures");
        QDir().mkpath(outDir + "/icon");
        writeGamePictures(artDir, outDir + "/pictures");
        writeProgramIcon(artDir, outDir + "/icon");
    } catch (const std::exception& error) {
        std::cerr << "artgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
