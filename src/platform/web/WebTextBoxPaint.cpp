#include "WebPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>

namespace {

// Asks for the whole text box again whenever only a part of it is painted.
class WholeTextBoxPainter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (auto* box = qobject_cast<QLineEdit*>(watched);
                box && static_cast<QPaintEvent*>(event)->rect() != box->rect())
                box->update();
        }
        return false;
    }
};

} // namespace

void paintTextBoxesWhole() {
    qApp->installEventFilter(new WholeTextBoxPainter(qApp));
}
