// The announcer of Qt 6.8 and later: Qt's own announcement event.
#include "Announcer.h"

#include <QAccessible>
#include <QWidget>

struct Announcer::Way {};

Announcer::Announcer(QWidget* window)
    : QObject(window), window_(window), way_(std::make_unique<Way>()) {}

Announcer::~Announcer() = default;

void Announcer::announce(const QString& message) {
    if (!QAccessible::isActive())
        return; // nobody listens, and the event would make the window's interface for nothing
    QAccessibleAnnouncementEvent announcement(window_, message);
    QAccessible::updateAccessibility(&announcement);
}
