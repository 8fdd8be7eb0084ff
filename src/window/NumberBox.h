#pragma once

#include <QLineEdit>

// A box the game writes a digit in, for the player to read. Tab into a line edit selects all its
// text, and Qt tells a screen reader of that selection and of the caret before it tells of the
// focus: Orca then takes the box for the focus without speaking it. With a digit it reads the
// selection at least ("7 ... selected"); of an empty box it would say nothing at all. So an empty
// box takes the focus without selecting, and is heard by its name.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Has the box paint itself whole after Qt has painted only a part of it, for a platform that
    // draws such a part wrong: once the focused box's digit changes, Qt repaints the caret's
    // place, and Qt for WebAssembly draws that part as background without the digit's pixels (2,
    // 5 and 8 showed cut). A desktop draws the part right, and the box is left as Qt paints it.
    void repaintWholeAfterPartialPaints();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool repaintsWhole_ = false;
    bool wholeAskedFor_ = false;
};
