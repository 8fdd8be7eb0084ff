#include "WindowsPlayerMessages.h"

#include <windows.h>

void showErrorBox(const QString& sentence) {
    QString text = sentence;
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    MessageBoxW(nullptr, qUtf16Printable(text), qUtf16Printable(QStringLiteral("ユビカオ")),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void sendToDebugOutput(const QString& sentence) {
    OutputDebugStringW(qUtf16Printable(QStringLiteral("yubikao: ") + sentence + QLatin1Char('\n')));
}
