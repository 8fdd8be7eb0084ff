#include "StartUpMessages.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <cstdio>
#include <cstdlib>

namespace {

// One message Qt gave while the game started, kept whole for Qt's own handler.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// What the handler keeps while the game starts. Qt may log from threads of its own meanwhile (a
// platform plugin's event reader, the font database), so all of it is guarded.
QMutex startUpLock;
bool startingUp = false;
QtMessageHandler qtsOwnHandler = nullptr;
void (*cannotStart)(const QString& qtSaid) = nullptr;
QList<HeldMessage> heldMessages;
QString firstPlatformLine; // the first thing Qt's platform plugins said, to quote

const char* orNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

void handOn(const HeldMessage& message) {
    const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                     orNull(message.category));
    qtsOwnHandler(message.type, context, message.text);
}

void holdDuringStartUp(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const HeldMessage message{type,         context.file, context.function, context.category,
                              context.line, text};
    bool failed = false;
    QString qtSaid;
    {
        const QMutexLocker locked(&startUpLock);
        if (startingUp) {
            // The platform plugins and their loader speak in categories of their own:
            // qt.qpa.plugin, qt.qpa.xcb ...
            if (firstPlatformLine.isEmpty() && context.category &&
                qstrncmp(context.category, "qt.qpa", 6) == 0)
                firstPlatformLine = text;
            if (type != QtFatalMsg) {
                heldMessages.append(message);
                return;
            }
            failed = true;
            qtSaid = firstPlatformLine.trimmed();
        }
    }
    if (!failed) {
        handOn(message); // from a thread of Qt's own, as the start-up ended
        return;
    }
    // Qt gives up at start-up only when no window system could start: where its own handler
    // would print a page of plugin advice and dump core, the player reads one sentence and the
    // game ends with status 1.
    cannotStart(qtSaid);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void holdQtMessagesDuringStartUp(void (*tellThePlayer)(const QString& qtSaid)) {
    const QMutexLocker locked(&startUpLock);
    startingUp = true;
    cannotStart = tellThePlayer;
    qtsOwnHandler = qInstallMessageHandler(holdDuringStartUp);
}

void releaseQtMessages() {
    QList<HeldMessage> held;
    {
        const QMutexLocker locked(&startUpLock);
        startingUp = false;
        held.swap(heldMessages);
        firstPlatformLine.clear();
    }
    for (const HeldMessage& message : std::as_const(held))
        handOn(message);
    qInstallMessageHandler(qtsOwnHandler);
}

PlayerSentence cannotOpenTheWindow(const PlayerSentence& because, const QString& qtSaid) {
    PlayerSentence sentence{QStringLiteral("ゲームのウィンドウを開けません: "),
                            QStringLiteral("cannot open the game window: ")};
    sentence += because;
    if (!qtSaid.isEmpty())
        sentence += {QStringLiteral("。Qt のメッセージ: %1").arg(qtSaid),
                     QStringLiteral("; Qt said: %1").arg(qtSaid)};
    return sentence;
}

void printForThePlayer(const QString& sentence) {
    std::fprintf(stderr, "yubikao: %s\n", sentence.toLocal8Bit().constData());
}
