#include "ScreenReaderEvents.h"
#include "accessibility/Announcer.h"

#include <QWidget>
#include <QtTest>

// A screen reader hears every announcement once, whatever was announced before.
class AnnouncerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyAnnouncementIsHeard_data();
    void everyAnnouncementIsHeard();
};

void AnnouncerTest::everyAnnouncementIsHeard_data() {
    QTest::addColumn<QStringList>("before"); // announced earlier, on a fresh announcer
    QTest::addColumn<QString>("news");
    QTest::addColumn<QStringList>("told");
    QStringList sixteen; // as many as the status line has notifications
    for (int number = 0; number < 16; ++number)
        sixteen.append(QStringLiteral("news %1").arg(number));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) // the announcement event
    const auto announced = [](const QString& text) {
        return QStringList{ScreenReaderEvents::announcement(text)};
    };
    QTest::newRow("the first") << QStringList() << "news 0" << announced("news 0");
    QTest::newRow("the same twice") << QStringList{"news 0"} << "news 0" << announced("news 0");
    QTest::newRow("after sixteen") << sixteen << "news 16" << announced("news 16");
#else
    // The next notification is renamed to what it says, and shown; after the sixteenth the
    // first is taken again.
    const auto renamedAndShown = [](const QString& name) {
        return QStringList{"NameChanged Notification: " + name, "ObjectShow Notification: " + name};
    };
    QTest::newRow("the first") << QStringList() << "news 0" << renamedAndShown("news 0");
    QTest::newRow("the same twice")
        << QStringList{"news 0"} << "news 0" << renamedAndShown("news 0");
    QTest::newRow("new news on a used notification")
        << sixteen << "news 16" << renamedAndShown("news 16");
    // The notification says this already: a reader that has read it needs no new name.
    QTest::newRow("the news of sixteen announcements ago")
        << sixteen << "news 0" << QStringList{"ObjectShow Notification: news 0"};
#endif
}

void AnnouncerTest::everyAnnouncementIsHeard() {
    QFETCH(QStringList, before);
    QFETCH(QString, news);
    QFETCH(QStringList, told);
    ScreenReaderEvents events;
    QWidget window;
    Announcer announcer(&window);
    for (const QString& earlier : before)
        announcer.announce(earlier);
    events.take();

    announcer.announce(news);

    QCOMPARE(events.take(), told);
}

QTEST_MAIN(AnnouncerTest)
#include "tst_announcer.moc"
