#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>

class Announcement;
class QWidget;

// Has a screen reader speak what changed on the board away from the focus. Orca speaks a
// notification whenever one is shown, wherever the focus is, and one that lies in a status bar
// it speaks as it stands, without calling it a notification. So the announcer is a status line
// that only a screen reader sees, and each announcement is one of its notifications, shown.
//
// A screen reader reads what a notification says some time after it was shown, so each
// announcement takes the next notification in turn and the last few keep what they say: a
// turn that ends at its first tick does not replace the start's digits before they are read.
//
// The status line is not among the window's children: the tree a screen reader walks through
// the window stays as it is, and it meets the status line only through what is announced.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);

    // Speaks message once, as one utterance, also when it is the same as the last one.
    void announce(const QString& message);

private:
    std::array<Announcement*, 16> announcements_;
    std::size_t next_ = 0;
};
