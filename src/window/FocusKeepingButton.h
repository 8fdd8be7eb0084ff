#pragma once

#include <QHash>
#include <QImage>
#include <QPushButton>

// A push button that keeps the keyboard through being disabled. Qt hands the focus of a control
// it disables on to the next one in the tab chain, as Tab would: a number box then selects its
// digit, and a screen reader reads the box out before the news the game announces. This button
// takes the focus away with it instead, so that no control has it, and takes it back when it is
// enabled again, unless the player has put the focus somewhere since. A screen reader, whose
// focus never left the button, says nothing either time.
//
// It also draws each of its looks (enabled, disabled, focused, pressed ...) once and copies it
// after: the desktop style draws a button as antialiased rounded paths, which costs as much as
// the rest of a round's frame, and the call's last line reaches over the button, so that every
// change of the call repaints it.
class FocusKeepingButton : public QPushButton {
    Q_OBJECT
public:
    FocusKeepingButton(const QString& caption, QWidget* parent);

protected:
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool tookFocusAway_ = false;
    // By the style's state flags; for one size, scale and palette.
    QHash<int, QImage> looks_;
};
