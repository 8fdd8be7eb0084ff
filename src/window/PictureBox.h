#pragma once

#include <QImage>
#include <QWidget>

// Shows one picture stretched to fill its box, width and height independently. Each picture
// pixel becomes a block of screen pixels (nearest neighbour) so the pixel art stays crisp at
// any display scale, and every pixel is painted opaque, whatever lies behind the box.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QImage& picture, const QRect& box, QWidget* parent);

    // Makes a screen reader speak every picture as a graphic with its name ("顔：右向き"), not
    // as an anonymous pane. Once, at start-up.
    static void installAccessibility();

    const QImage& picture() const { return picture_; }

    // Whose direction a shown picture is: a screen reader reads it as the picture's description.
    enum class Owner { Computer, Player };
    static QString ownerName(Owner owner);
    void showAs(Owner owner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
