#include "WindowsPlatformPlugin.h"

#include <QFileInfo>
#include <windows.h>

QString missingWindowsPlatformPlugin() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH") ||
        !qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH"))
        return {};
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return {};
    const QString folder = QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
    if (QFileInfo::exists(folder + QStringLiteral("/platforms/qwindows.dll")))
        return {};
    return QStringLiteral("cannot open the game window: the platform plugin \"windows\" is not "
                          "installed (platforms\\qwindows.dll is missing beside yubikao.exe); "
                          "unpack the whole zip again");
}
