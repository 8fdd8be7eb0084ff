#pragma once

class QAbstractButton;

// A finger's tap on the button clicks it, as a click of the mouse does (and, like a click, does
// nothing while the button is disabled), whichever finger taps: Qt turns only the first finger
// down into the mouse, so without this a tap while another finger slides elsewhere would be
// lost. A press that slides past a slide's threshold, of a finger or of the mouse, is a
// direction for the game, not a click: the button lets go of it as of a press dragged off it.
void clickOnTaps(QAbstractButton* button);
