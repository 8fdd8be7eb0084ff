#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QWidget;

// How the game has a screen reader speak what changed on the board away from the focus. There are
// two ways, a file each, and CMake compiles the one that the Qt the game is built with has:
//
// - AnnouncerEvents.cpp, for Qt 6.8 and later: Qt's announcement event, which AT-SPI carries to
//   the screen reader as one. Orca speaks its text as it stands.
// - AnnouncerStatusLine.cpp, for older Qt, which has no such event: a status line that only a
//   screen reader sees, each announcement one of its notifications, shown. Orca speaks a
//   notification whenever one is shown, wherever the focus is, and one that lies in a status bar
//   as it stands. (Orca 48 calls every such notification 「通知」 first.)
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);
    ~Announcer() override;

    // Speaks message once, as one utterance, also when it is the same as the last one.
    void announce(const QString& message);

private:
    struct Way; // what the way this Qt has needs to keep
    QWidget* const window_;
    const std::unique_ptr<Way> way_;
};
