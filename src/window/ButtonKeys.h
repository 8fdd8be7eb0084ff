#pragma once

class QPushButton;

// Return and Enter click the button while it has the keyboard focus, as Space does; it is
// still no default button, so they do nothing while another control has the focus.
void clickOnReturn(QPushButton* button);

// A button that lost the focus only because it was disabled gets it back when it is enabled
// again, unless the player has moved the focus on since. Without this a player who starts
// rounds with Space would find the focus in another control after the first round.
void keepFocusThroughDisabling(QPushButton* button);
