#include "WindowSystemProblem.h"

// Windows is always there to draw on: what fails is loading Qt's Windows plugin, which the zip
// puts beside the program, or a platform the player named instead of it.
QString windowSystemProblem() {
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!named.isEmpty() && named != QLatin1String("windows"))
        return QStringLiteral("the platform \"%1\" named by QT_QPA_PLATFORM cannot be loaded")
            .arg(named);
    return QStringLiteral("the Windows platform plugin platforms\\qwindows.dll beside "
                          "yubikao.exe cannot be loaded; unpack the whole zip again");
}
