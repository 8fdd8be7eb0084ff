#include "StartUpMessages.h"

#include <cstdio>
#include <windows.h>

namespace {

void printLine(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

const wchar_t* wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

} // namespace

void reportStartUpError(const QString& reason) {
    const QString line = QStringLiteral("yubikao: ") + reason;
    printLine(line);
    // The box reads as a sentence of its own, under the game's name.
    QString sentence = reason;
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    MessageBoxW(nullptr, wide(sentence), wide(QStringLiteral("ユビカオ")),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void reportNotice(const QString& notice) {
    const QString line = QStringLiteral("yubikao: ") + notice;
    printLine(line);
    OutputDebugStringW(wide(line + QLatin1Char('\n')));
}
