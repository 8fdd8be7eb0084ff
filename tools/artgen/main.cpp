// artgen: turns the text pixel maps of the game's pictures and icon into the files the program
// embeds. What they show depends only on the maps, so the committed files can be checked against
// it: the BMP, ICO and XPM bytes, and the pixels of the PNGs (whose bytes depend on Qt's zlib).

#include "GamePictures.h"
#include "ProgramIcon.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: artgen ART_DIR OUT_DIR\n"
                     "  reads the pixel maps in ART_DIR and writes OUT_DIR/pictures/*.bmp,\n"
                     "  OUT_DIR/icon/yubikao.ico, OUT_DIR/icon/yubikao-{16,32,48,64,128,256}.png\n"
                     "  and OUT_DIR/icon/yubikao-{16,32}.xpm\n";
        return 2;
    }
    try {
        artgen::writeGamePictures(argv[1], argv[2]);
        artgen::writeProgramIcon(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "artgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
