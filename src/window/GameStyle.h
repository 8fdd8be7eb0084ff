#pragma once

// The application's style: the desktop's own, with what the game's window asks more of it.
//
// - The keyboard reaches the menu bar on a lone Alt, as on the desktop the game comes from, and
//   the title it is on is drawn highlighted while the bar has it.
// - The arrow a toolbar or menu bar shows when its items do not fit is no picture: the one
//   title of the game's menu bar always fits, and the style's own arrow is read from PNG files,
//   whose reading loads every image format plugin installed, at each start, for nothing shown.
//
// Installed before the window is made, since a menu bar asks for its arrow when it is created.
void installGameStyle();
