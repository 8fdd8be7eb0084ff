#pragma once

class QPushButton;

// Return and Enter click the button while it has the keyboard focus, as Space does; it is
// still no default button, so they do nothing while another control has the focus.
void clickOnReturn(QPushButton* button);
