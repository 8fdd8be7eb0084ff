// The game on a Linux desktop, under X11 or Wayland.
#include "platform/Platform.h"

#include "Utf8Locale.h"
#include "WaylandWindowSize.h"
#include "accessibility/ScreenReaderArrival.h"
#include "startup/StartUpMessages.h"
#include "window/GameWindow.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdlib>

std::optional<PlayerSentence> platform::beforeQtStarts() {
    useUtf8CharacterEncoding();
    return std::nullopt;
}

void platform::afterQtStarts() {}

PlayerSentence platform::windowSystemFailure() {
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {QStringLiteral(
                    "ディスプレイが設定されていません (DISPLAY も WAYLAND_DISPLAY も空です)"),
                QStringLiteral("no display is set (DISPLAY and WAYLAND_DISPLAY are empty)")};
    // What chooses the platform, and what names the display of each that Qt may try.
    PlayerSentence failure{QStringLiteral("ウィンドウシステムを始められません ("),
                           QStringLiteral("no window system could start (")};
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString name = QString::fromLatin1(variable);
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty() && name == u"QT_QPA_PLATFORM")
            continue;
        if (failure.english.back() != u'(')
            failure += {QStringLiteral("、"), QStringLiteral(", ")};
        if (value.isEmpty())
            failure += {name + QStringLiteral(" は未設定"), name + QStringLiteral(" is not set")};
        else
            failure += {QStringLiteral("%1 は \"%2\"").arg(name, value),
                        QStringLiteral("%1 is \"%2\"").arg(name, value)};
    }
    failure += {QStringLiteral(")"), QStringLiteral(")")};
    return failure;
}

// Standard error is where a player on Linux reads what the game says.
void platform::reportStartUpError(const PlayerSentence& sentence) {
    printForThePlayer(sentence.english);
}

void platform::reportNotice(const QString& sentence) {
    printForThePlayer(sentence);
}

QString platform::howToGetJapaneseFaces(const QList<FontKind>& missing) {
    QStringList packages;
    for (const FontKind kind : missing)
        packages.append(kind == FontKind::Gothic ? QStringLiteral("fonts-ipafont-gothic")
                                                 : QStringLiteral("fonts-ipafont-mincho"));
    return QStringLiteral("install the Debian %1 %2")
        .arg(packages.size() == 1 ? QStringLiteral("package") : QStringLiteral("packages"),
             packages.join(QStringLiteral(" and ")));
}

void platform::windowOpened(GameWindow& window) {
    // Qt's own title bar on Wayland offers to maximise the window all the same.
    keepSizeOnWayland(&window);
    new ScreenReaderArrival(&window);
}

void platform::beforeQtEnds(int exitCode) {
    // Qt's Wayland client can hang for good as it disconnects. QWaylandDisplay's destructor
    // stops the event thread (EventThread::stop in qwaylanddisplay.cpp), which quits without
    // cancelling a read the main thread had just prepared for it; the frame-event thread, in
    // wl_display_read_events(), then waits for that read forever, and the destructor for it.
    // Seen with Qt 6.4.2 and with Qt 6.8.2, whose code there is the same, so it applies to both.
    // The window is closed and the game keeps nothing, so on Wayland the process ends here,
    // before Qt is torn down.
    if (QGuiApplication::platformName().startsWith(u"wayland"))
        std::_Exit(exitCode);
}
