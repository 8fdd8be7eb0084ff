#include "ButtonTouch.h"

#include "input/SlideDirection.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTouchEvent>
#include <optional>

namespace {

// Follows the one finger that pressed the button, and the mouse's press on it.
class TapFollower final : public QObject {
public:
    explicit TapFollower(QAbstractButton* button) : QObject(button), button_(button) {
        button->setAttribute(Qt::WA_AcceptTouchEvents);
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::TouchBegin:
            return fingerDown(*static_cast<QTouchEvent*>(event));
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            fingerMoves(*static_cast<QTouchEvent*>(event));
            return true;
        case QEvent::TouchCancel:
            finger_.reset();
            button_->setDown(false);
            return true;
        case QEvent::MouseButtonPress:
            mouseFrom_ = static_cast<const QMouseEvent*>(event)->globalPosition();
            mouseSlid_ = false;
            return false;
        case QEvent::MouseMove:
            return mouseMoves(*static_cast<const QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    struct Finger {
        int id;
        QPointF from;
        bool slid = false;
    };

    bool fingerDown(QTouchEvent& event) {
        // A disabled button takes no finger, as it takes no click.
        if (!button_->isEnabled() || finger_)
            return false;
        for (const QEventPoint& point : event.points()) {
            if (point.state() == QEventPoint::State::Pressed) {
                finger_ = Finger{point.id(), point.globalPosition()};
                button_->setDown(true);
                event.accept();
                return true;
            }
        }
        return false;
    }

    void fingerMoves(QTouchEvent& event) {
        const QEventPoint* point = finger_ ? event.pointById(finger_->id) : nullptr;
        if (!point)
            return;
        const QPointF at = point->globalPosition();
        finger_->slid = finger_->slid || arrowForSlide(finger_->from, at).has_value();
        const bool down = !finger_->slid && button_->isEnabled() &&
                          button_->rect().contains(button_->mapFromGlobal(at).toPoint());
        if (point->state() != QEventPoint::State::Released) {
            if (button_->isDown() != down)
                button_->setDown(down);
            return;
        }
        finger_.reset();
        button_->setDown(false);
        if (down)
            button_->click();
    }

    bool mouseMoves(const QMouseEvent& event) {
        if (!(event.buttons() & Qt::LeftButton))
            return false;
        // Once slid, the button hears no more of this press, so it cannot press itself again.
        if (mouseSlid_)
            return true;
        if (!arrowForSlide(mouseFrom_, event.globalPosition()))
            return false;
        mouseSlid_ = true;
        button_->setDown(false);
        return true;
    }

    QAbstractButton* const button_;
    std::optional<Finger> finger_;
    QPointF mouseFrom_;
    bool mouseSlid_ = false;
};

} // namespace

void clickOnTaps(QAbstractButton* button) {
    new TapFollower(button);
}
