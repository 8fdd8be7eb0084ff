#include "StartUpMessages.h"

#include <cstdio>

void reportStartUpError(const QString& reason) {
    std::fprintf(stderr, "yubikao: %s\n", reason.toLocal8Bit().constData());
}

void reportNotice(const QString& notice) {
    std::fprintf(stderr, "yubikao: %s\n", notice.toLocal8Bit().constData());
}
