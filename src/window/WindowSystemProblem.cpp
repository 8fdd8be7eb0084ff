#include "WindowSystemProblem.h"

#include <QStringList>

// What was tried, by the variables that name the displays and the platform.
QString windowSystemProblem() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("no display is set (DISPLAY and WAYLAND_DISPLAY are empty)");
    QStringList tried;
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString value = qEnvironmentVariable(variable);
        const QString name = QString::fromLatin1(variable);
        if (!value.isEmpty())
            tried.append(QStringLiteral("%1 is \"%2\"").arg(name, value));
        else if (qstrcmp(variable, "QT_QPA_PLATFORM") != 0)
            tried.append(QStringLiteral("%1 is not set").arg(name));
    }
    return QStringLiteral("cannot connect to the display (%1)")
        .arg(tried.join(QStringLiteral(", ")));
}
