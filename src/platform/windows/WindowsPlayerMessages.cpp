#include "WindowsPlayerMessages.h"

#include <windows.h>

void showErrorBox(const QString& text) {
    MessageBoxW(nullptr, qUtf16Printable(text), qUtf16Printable(QStringLiteral("ユビカオ")),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void sendToDebugOutput(const QString& sentence) {
    OutputDebugStringW(qUtf16Printable(QStringLiteral("yubikao: ") + sentence + QLatin1Char('\n')));
}
