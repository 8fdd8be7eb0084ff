// The announcer of Qt before 6.8, which has no announcement event: a status line of
// notifications that only a screen reader sees.
#include "Announcer.h"

#include <QAccessibleObject>
#include <QWidget>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

// One notification of the status line, named by what it last said.
class Announcement final : public QObject {
public:
    using QObject::QObject;
    QString text;
};

namespace {

// The status line: the window's child for whoever walks up from an announcement, with the
// notifications as its children.
class StatusLineAccessible final : public QAccessibleObject {
public:
    StatusLineAccessible(Announcer* statusLine, QWidget* window,
                         std::span<Announcement* const> children)
        : QAccessibleObject(statusLine), window_(window),
          children_(children.begin(), children.end()) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(window_);
    }
    int childCount() const override { return static_cast<int>(children_.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto found =
            std::find(children_.begin(), children_.end(), child ? child->object() : nullptr);
        return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
    }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return {}; }

private:
    QWidget* const window_;
    const std::vector<Announcement*> children_;
};

class NotificationAccessible final : public QAccessibleObject {
public:
    NotificationAccessible(Announcement* announcement, Announcer* statusLine)
        : QAccessibleObject(announcement), announcement_(announcement), statusLine_(statusLine) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(statusLine_);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? announcement_->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    Announcement* const announcement_;
    Announcer* const statusLine_;
};

} // namespace

// A screen reader reads what a notification says some time after it was shown, so each
// announcement takes the next notification in turn and the last few keep what they say: a turn
// that ends at its first tick does not replace the start's digits before they are read.
//
// The status line is not among the window's children: the tree a screen reader walks through the
// window stays as it is, and it meets the status line only through what is announced.
struct Announcer::Way {
    std::array<Announcement*, 16> announcements;
    std::size_t next = 0;
};

Announcer::Announcer(QWidget* window)
    : QObject(window), window_(window), way_(std::make_unique<Way>()) {
    // The accessibility cache owns the interfaces and deletes each with its object.
    for (Announcement*& announcement : way_->announcements) {
        announcement = new Announcement(this);
        QAccessible::registerAccessibleInterface(new NotificationAccessible(announcement, this));
    }
    QAccessible::registerAccessibleInterface(
        new StatusLineAccessible(this, window_, way_->announcements));
}

Announcer::~Announcer() = default;

void Announcer::announce(const QString& message) {
    Announcement* announcement = way_->announcements[way_->next];
    way_->next = (way_->next + 1) % way_->announcements.size();
    const bool renamed = announcement->text != message;
    announcement->text = message;
    if (!QAccessible::isActive())
        return;
    // A screen reader keeps the names it has read, until it is told that one changed.
    if (renamed) {
        QAccessibleEvent nameChange(announcement, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChange);
    }
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
