#include "ScreenReaderEvents.h"
#include "window/Announcer.h"

#include <QWidget>
#include <QtTest>

// A screen reader hears every announcement, as one notification shown, whatever that
// notification said before.
class AnnouncerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyAnnouncementIsShown_data();
    void everyAnnouncementIsShown();
};

void AnnouncerTest::everyAnnouncementIsShown_data() {
    QTest::addColumn<QStringList>("before"); // announced earlier, on a fresh announcer
    QTest::addColumn<QString>("news");
    QTest::addColumn<QStringList>("told");
    QStringList sixteen; // as many as there are notifications: the next takes the first again
    for (int number = 0; number < 16; ++number)
        sixteen.append(QStringLiteral("news %1").arg(number));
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
}

void AnnouncerTest::everyAnnouncementIsShown() {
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
