#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>

// How the game has a screen reader speak what changed on the board away from the focus, chosen
// here by the Qt it is built with.
//
// Qt 6.8 has an announcement event, which AT-SPI carries to the screen reader as one: Orca
// speaks its text as it stands. Older Qt has none, so there the announcer is a status line that
// only a screen reader sees, and each announcement is one of its notifications, shown: Orca
// speaks a notification whenever one is shown, wherever the focus is, and one that lies in a
// status bar as it stands. (Orca 48 calls every such notification 「通知」 first.)
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#define YUBIKAO_ANNOUNCEMENT_EVENTS 1
#endif

class Announcement;
class QWidget;

class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);

    // Speaks message once, as one utterance, also when it is the same as the last one.
    void announce(const QString& message);

private:
    QWidget* const window_;
#ifndef YUBIKAO_ANNOUNCEMENT_EVENTS
    // A screen reader reads what a notification says some time after it was shown, so each
    // announcement takes the next notification in turn and the last few keep what they say: a
    // turn that ends at its first tick does not replace the start's digits before they are read.
    //
    // The status line is not among the window's children: the tree a screen reader walks
    // through the window stays as it is, and it meets the status line only through what is
    // announced.
    std::array<Announcement*, 16> announcements_;
    std::size_t next_ = 0;
#endif
};
