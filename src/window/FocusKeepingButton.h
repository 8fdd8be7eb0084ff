#pragma once

#include <QPushButton>

// A push button that keeps the keyboard through being disabled. Qt hands the focus of a control
// it disables on to the next one in the tab chain, as Tab would: a number box then selects its
// digit, and a screen reader reads the box out before the news the game announces. This button
// takes the focus away with it instead, so that no control has it, and takes it back when it is
// enabled again, unless the player has put the focus somewhere since. A screen reader, whose
// focus never left the button, says nothing either time.
class FocusKeepingButton : public QPushButton {
    Q_OBJECT
public:
    FocusKeepingButton(const QString& caption, QWidget* parent);

protected:
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    bool tookFocusAway_ = false;
};
