#include "StartUpMessages.h"

#ifdef Q_OS_WIN
#include "WindowsPlayerMessages.h"
#endif

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace {

bool startingUp = false;
QStringList heldLines;    // as Qt would have printed them
QStringList saidOnTheWay; // the messages alone, to tell why a start failed

// What was tried, by the variables that name the displays and the platform.
QString displayProblem() {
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

// Qt ends a failed start by listing its platform plugins: "... Available platform plugins
// are: wayland-egl, minimal, xcb." The list, sorted, or empty when Qt found none.
QString availablePlatforms(const QStringList& said) {
    static const QRegularExpression listed(
        QStringLiteral("Available platform plugins are: (.*)\\."));
    for (const QString& message : said) {
        const QRegularExpressionMatch match = listed.match(message);
        if (!match.hasMatch())
            continue;
        QStringList platforms = match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
        platforms.sort();
        return platforms.join(QStringLiteral(", "));
    }
    return {};
}

// The messages a platform plugin gives when it loaded but found no display to talk to.
bool displayUnreachable(const QStringList& said) {
    for (const QString& message : said) {
        if (message.contains(QLatin1String("could not connect to display")) ||
            message.contains(QLatin1String("Failed to create wl_display")))
            return true;
    }
    return false;
}

// Why the window system could not start, in words for the player, from what Qt said on the
// way (ending with the fatal message that stopped it) and the variables that chose the display:
// a platform plugin that is not installed or cannot be loaded is named, with the platforms
// that are; otherwise the display could not be reached, and what was tried is named.
QString windowSystemFailure(const QStringList& said) {
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression notLoaded(
        QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    for (const QString& message : said) {
        QString problem;
        QRegularExpressionMatch match = notFound.match(message);
        if (match.hasMatch()) {
            problem = QStringLiteral("is not installed");
        } else if (match = notLoaded.match(message);
                   match.hasMatch() && !displayUnreachable(said)) {
            problem = QStringLiteral("was found but cannot be loaded");
        } else {
            continue;
        }
        QString sentence =
            QStringLiteral("the platform plugin \"%1\" %2").arg(match.captured(1), problem);
        if (const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM"); !chosen.isEmpty())
            sentence += QStringLiteral(" (QT_QPA_PLATFORM is \"%1\")").arg(chosen);
        const QString available = availablePlatforms(said);
        sentence += available.isEmpty()
                        ? QStringLiteral("; no platform plugin is installed")
                        : QStringLiteral("; the platforms available are %1").arg(available);
        return sentence + QStringLiteral("; Qt said: %1").arg(message);
    }
    return displayProblem();
}

void printForThePlayer(const QString& sentence) {
    std::fprintf(stderr, "yubikao: %s\n", sentence.toLocal8Bit().constData());
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (startingUp)
        saidOnTheWay.append(text);
    if (type == QtFatalMsg) {
        reportStartUpError(QStringLiteral("cannot open the game window: %1")
                               .arg(startingUp ? windowSystemFailure(saidOnTheWay) : text));
        std::_Exit(EXIT_FAILURE);
    }
    const QString line = qFormatLogMessage(type, context, text);
    if (startingUp)
        heldLines.append(line);
    else
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace

void holdQtMessagesDuringStartUp() {
    startingUp = true;
    qInstallMessageHandler(handleMessage);
}

void releaseQtMessages() {
    startingUp = false;
    for (const QString& line : std::as_const(heldLines))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    heldLines.clear();
    saidOnTheWay.clear();
}

// A Windows player who starts the game from Explorer never sees standard error.
void reportStartUpError(const QString& sentence) {
    printForThePlayer(sentence);
#ifdef Q_OS_WIN
    showErrorBox(sentence);
#endif
}

void reportNotice(const QString& sentence) {
    printForThePlayer(sentence);
#ifdef Q_OS_WIN
    sendToDebugOutput(sentence);
#endif
}
