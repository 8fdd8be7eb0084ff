#include "startup/StartUpMessages.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

Q_LOGGING_CATEGORY(platformPlugin, "qt.qpa.plugin")

// Stands in for Qt's own message handler: each message as "category: text".
QStringList received;
void receive(QtMsgType, const QMessageLogContext& context, const QString& text) {
    received.append(QString::fromLatin1(context.category) + QStringLiteral(": ") + text);
}

} // namespace

// While the game starts Qt's messages are held back; once it has started, the handler that was
// there before (Qt's own, in the program) has every one of them, in order, and every later one.
class StartUpMessagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void qtsOwnHandlerGetsTheHeldMessagesAndEveryLaterOne();
};

void StartUpMessagesTest::qtsOwnHandlerGetsTheHeldMessagesAndEveryLaterOne() {
    const QtMessageHandler before = qInstallMessageHandler(receive);
    holdQtMessagesDuringStartUp([](const QString&) {}); // no window system is started here
    qWarning("said while the game starts");
    qCInfo(platformPlugin, "a platform plugin's word");
    QCOMPARE(received, QStringList());

    releaseQtMessages();
    QCOMPARE(received, (QStringList{"default: said while the game starts",
                                    "qt.qpa.plugin: a platform plugin's word"}));
    qWarning("said once the game runs");
    qCInfo(platformPlugin, "a later word");
    QCOMPARE(received.mid(2),
             (QStringList{"default: said once the game runs", "qt.qpa.plugin: a later word"}));
    QVERIFY(qInstallMessageHandler(before) == receive); // the one there before is back
}

QTEST_GUILESS_MAIN(StartUpMessagesTest)
#include "tst_startupmessages.moc"
