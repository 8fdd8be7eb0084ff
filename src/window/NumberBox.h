#pragma once

#include <QLineEdit>

// A box the game writes a digit in, for the player to read. Tab into a line edit selects all its
// text, and Qt tells a screen reader of that selection and of the caret before it tells of the
// focus: Orca then takes the box for the focus without speaking it. With a digit it reads the
// selection at least ("7 ... selected"); of an empty box it would say nothing at all. So an empty
// box takes the focus without selecting, and is heard by its name.
//
// A press of the mouse or a finger dragged across the box is a slide, a direction for the game:
// it never selects the digit.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
