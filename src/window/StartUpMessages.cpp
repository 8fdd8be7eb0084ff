#include "StartUpMessages.h"

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace {

bool startingUp = false;
QStringList heldLines;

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
QString availablePlatforms(const QList<QtMessage>& said) {
    static const QRegularExpression listed(
        QStringLiteral("Available platform plugins are: (.*)\\."));
    for (const QtMessage& message : said) {
        const QRegularExpressionMatch match = listed.match(message.text);
        if (!match.hasMatch())
            continue;
        QStringList platforms = match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
        platforms.sort();
        return platforms.join(QStringLiteral(", "));
    }
    return {};
}

// The messages a platform plugin gives when it loaded but found no display to talk to.
bool displayUnreachable(const QList<QtMessage>& said) {
    for (const QtMessage& message : said) {
        if (message.text.contains(QLatin1String("could not connect to display")) ||
            message.text.contains(QLatin1String("Failed to create wl_display")))
            return true;
    }
    return false;
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    static QList<QtMessage> said;
    if (startingUp)
        said.append({QString::fromLatin1(context.category ? context.category : ""), text});
    if (type == QtFatalMsg) {
        reportStartUpError(QStringLiteral("cannot open the game window: %1")
                               .arg(startingUp ? windowSystemFailure(said) : text));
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
}

void reportStartUpError(const QString& sentence) {
    std::fprintf(stderr, "yubikao: %s\n", sentence.toLocal8Bit().constData());
}

void reportNotice(const QString& sentence) {
    std::fprintf(stderr, "yubikao: %s\n", sentence.toLocal8Bit().constData());
}

QString windowSystemFailure(const QList<QtMessage>& said) {
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression notLoaded(
        QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    for (const QtMessage& message : said) {
        QString problem;
        QRegularExpressionMatch match = notFound.match(message.text);
        if (match.hasMatch()) {
            problem = QStringLiteral("is not installed");
        } else if (match = notLoaded.match(message.text);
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
        return sentence + QStringLiteral("; Qt said: %1").arg(message.text);
    }
    return displayProblem();
}
