#include "WindowsPlayerMessages.h"

#include <windows.h>

namespace {

const wchar_t* wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

} // namespace

void showErrorBox(const QString& sentence) {
    QString text = sentence;
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    MessageBoxW(nullptr, wide(text), wide(QStringLiteral("ユビカオ")),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void sendToDebugOutput(const QString& sentence) {
    OutputDebugStringW(wide(QStringLiteral("yubikao: ") + sentence + QLatin1Char('\n')));
}
