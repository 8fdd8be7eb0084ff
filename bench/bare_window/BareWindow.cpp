#include "BareWindow.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

// Where the game shows its face, so that a key repaints as much as a game picture.
const QRect kSquare{160, 144, 80, 70};

// The game's start button is set at this size; its captions are all in one Gothic face.
constexpr double kCaptionPoints = 14.25;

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

BareWindow::BareWindow(const QSize& size, const QString& label, const QString& face) : face_(face) {
    setWindowTitle(QStringLiteral("bare Qt window"));
    auto* square = new KeySquare;
    setCentralWidget(square);
    if (!label.isEmpty()) {
        label_ = new QLabel(label, square);
        if (!face.isEmpty()) {
            QFont font(face);
            font.setPointSizeF(kCaptionPoints);
            label_->setFont(font);
        }
        label_->move(16, size.height() - 48);
    }
    setFixedSize(size);
    square->setFocus();
}

bool BareWindow::labelFaceInstalled() const {
    return label_ && QFontInfo(label_->font()).family().compare(face_, Qt::CaseInsensitive) == 0;
}
