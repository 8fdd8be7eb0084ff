#include "ButtonKeys.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QPushButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &FocusKeeper::focusMoved);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && event->type() == QEvent::EnabledChange && button_->isEnabled()) {
            if (takenBy_ && button_->window()->focusWidget() == takenBy_)
                button_->setFocus(Qt::OtherFocusReason);
            takenBy_ = nullptr;
        }
        return false;
    }

private:
    void focusMoved(QWidget* from, QWidget* to) {
        // Disabling a focused widget hands the focus on after the widget is already disabled.
        if (from == button_ && !button_->isEnabled())
            takenBy_ = to;
    }

    QPushButton* const button_;
    QPointer<QWidget> takenBy_; // where the disabling sent the focus
};

} // namespace

void clickOnReturn(QPushButton* button) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), button);
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
}

void keepFocusThroughDisabling(QPushButton* button) {
    new FocusKeeper(button);
}
