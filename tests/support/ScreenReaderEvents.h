#pragma once

#include "accessibility/Announcer.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QStringList>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <utility>

// What the program tells a screen reader while one listens, each event as "Kind Role: name", the
// name being what the object says at that moment: "Focus PushButton: 勝負！"; an announcement as
// "Announcement: " and its text.
//
// Qt tells a screen reader anything only while the platform says that one listens, and no
// public call can say so: where the tests run (offscreen) none ever listens. So this turns the
// platform's own accessibility on, a step of Qt's platform layer, and takes every event in
// place of the platform for as long as it lives.
class ScreenReaderEvents {
public:
    ScreenReaderEvents() {
        recording_ = this;
        QAccessible::installUpdateHandler(record);
        platformAccessibility()->setActive(true);
    }
    ~ScreenReaderEvents() {
        platformAccessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        recording_ = nullptr;
    }
    ScreenReaderEvents(const ScreenReaderEvents&) = delete;
    ScreenReaderEvents& operator=(const ScreenReaderEvents&) = delete;

    // Every event since the last take(), and none from now on until the next.
    QStringList take() { return std::exchange(events_, {}); }

    // The event by which the announcer has a screen reader speak text, as this Qt carries it.
    static QString announcement(const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) // the announcement event
        return QStringLiteral("Announcement: ") + text;
#else
        return QStringLiteral("ObjectShow Notification: ") + text;
#endif
    }
    static bool isAnnouncement(const QString& event) {
        return event.startsWith(announcement({}));
    }

private:
    static QPlatformAccessibility* platformAccessibility() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static void record(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) // the announcement event
        if (event->type() == QAccessible::Announcement) {
            recording_->events_.append(
                announcement(static_cast<QAccessibleAnnouncementEvent*>(event)->message()));
            return;
        }
#endif
        const QAccessibleInterface* object = event->accessibleInterface();
        const char* kind = QMetaEnum::fromType<QAccessible::Event>().valueToKey(event->type());
        const char* role =
            object ? QMetaEnum::fromType<QAccessible::Role>().valueToKey(object->role()) : "";
        recording_->events_.append(QStringLiteral("%1 %2: %3")
                                       .arg(QString::fromLatin1(kind), QString::fromLatin1(role),
                                            object ? object->text(QAccessible::Name) : QString()));
    }

    static inline ScreenReaderEvents* recording_ = nullptr;
    QStringList events_;
};
