#include "BareWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

// Where the game shows its face, so that a key repaints as much as a game picture.
const QRect kSquare{160, 144, 80, 70};

class KeySquare : public QWidget {
public:
    KeySquare() {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.fillRect(kSquare, lit_ ? Qt::red : Qt::gray);
    }

    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            lit_ = !lit_;
            update(kSquare);
            break;
        default:
            QWidget::keyPressEvent(event);
        }
    }

private:
    bool lit_ = false;
};

} // namespace

BareWindow::BareWindow(const QSize& size, const QString& label) {
    setWindowTitle(QStringLiteral("bare Qt window"));
    auto* square = new KeySquare;
    setCentralWidget(square);
    if (!label.isEmpty())
        (new QLabel(label, square))->move(16, size.height() - 48);
    setFixedSize(size);
    square->setFocus();
}
