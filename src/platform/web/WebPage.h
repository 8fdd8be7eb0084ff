#pragma once

// What the game needs of the web page it plays in, where a desktop gives it by itself.

// A browser lends a page none of its own faces: the page brings the game's Japanese faces
// along (into /fonts, before the game starts), and these join the faces the game draws with.
// The desktop's font, which the menu bar takes, gets a desktop's size.
void addFacesFromThePage();

// The game's window loses the keyboard when the page does (the player clicks beside the game,
// or switches to another tab or window) and gets it back when the page's focus comes back into
// it, as a desktop window does: an arrow key let go meanwhile never reaches the game, which then
// forgets every key it held.
void followThePagesKeyboard();

// The game's windows are drawn anew, whole, at the page's new device pixel ratio whenever it
// changes (the player zooms the page), as a desktop redraws a window moved to a screen of
// another scale.
void followThePagesPixelRatio();

// A screen reader in a browser speaks a change away from the focus only from a live region of
// the page: the round's news, which the game hands to the platform's accessibility as
// announcements, is also written into one.
void announceRoundNewsOnThePage();

// Closing the game's window ends the game, as on a desktop: the page then says so, and how to
// play again, instead of showing an empty page.
void tellThePageWhenTheWindowCloses();
