#include "WebPage.h"

#include <QAccessible>
#include <QString>
#include <emscripten/val.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

using emscripten::val;

// How many pieces of news the region keeps: a screen reader reads each some time after it came,
// and the start of a round and its end may come close together.
constexpr int kNewsKept = 4;

QPlatformAccessibility* platformAccessibility() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
}

// The live region: polite, so that a screen reader finishes what it says first; out of sight,
// as the game shows the same news on its board.
val newsRegion() {
    static val region = [] {
        val document = val::global("document");
        val element = document.call<val>("createElement", val("div"));
        element.call<void>("setAttribute", val("role"), val("status"));
        element.call<void>("setAttribute", val("aria-live"), val("polite"));
        element.call<void>("setAttribute", val("id"), val("yubikao-round-news"));
        element.call<void>("setAttribute", val("style"),
                           val("position:absolute;width:1px;height:1px;overflow:hidden;"
                               "clip-path:inset(50%);white-space:nowrap"));
        document["body"].call<void>("appendChild", element);
        return element;
    }();
    return region;
}

void writeNews(const QString& news) {
    val region = newsRegion();
    val line = val::global("document").call<val>("createElement", val("p"));
    line.set("textContent", news.toStdString());
    region.call<void>("appendChild", line);
    while (region["childElementCount"].as<int>() > kNewsKept)
        region.call<void>("removeChild", region["firstElementChild"]);
}

// Every event goes on to the platform, which keeps Qt's own mirror of the controls; the game's
// announcements are news for the live region too, as Qt's platform for the browser carries
// none of them.
void passOnAndAnnounce(QAccessibleEvent* event) {
    if (QPlatformAccessibility* platform = platformAccessibility())
        platform->notifyAccessibilityUpdate(event);
    if (event->type() == QAccessible::Announcement)
        writeNews(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
}

} // namespace

void announceRoundNewsOnThePage() {
    newsRegion();
    QAccessible::installUpdateHandler(passOnAndAnnounce);
    // Qt in the browser never says that a screen reader listens, as it cannot know; the game
    // tells its news only while one does. The live region costs nothing while none listens.
    if (QPlatformAccessibility* platform = platformAccessibility())
        platform->setActive(true);
}
