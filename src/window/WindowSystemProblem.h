#pragma once

#include <QString>

// Why the game could not reach the window system when Qt gave up opening it, in words that
// tell the player what to look at.
QString windowSystemProblem();
