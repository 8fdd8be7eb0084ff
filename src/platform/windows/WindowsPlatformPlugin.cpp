#include "WindowsPlatformPlugin.h"

#include "startup/StartUpMessages.h"

#include <QFileInfo>
#include <windows.h>

std::optional<PlayerSentence> missingWindowsPlatformPlugin() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH") ||
        !qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH"))
        return std::nullopt;
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return std::nullopt;
    const QString folder = QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
    if (QFileInfo::exists(folder + QStringLiteral("/platforms/qwindows.dll")))
        return std::nullopt;
    return cannotOpenTheWindow(
        {QStringLiteral("プラットフォームプラグイン \"windows\" がインストールされていません "
                        "(yubikao.exe と同じフォルダーに platforms\\qwindows.dll がありません)。"
                        "zip をもう一度すべて展開してください"),
         QStringLiteral("the platform plugin \"windows\" is not installed "
                        "(platforms\\qwindows.dll is missing beside yubikao.exe); "
                        "unpack the whole zip again")});
}
