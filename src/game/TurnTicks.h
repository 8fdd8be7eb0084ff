#pragma once

#include <QString>

struct GameState;

// The player's role in each turn, as the role label shows it.
QString fingerTurnRole();
QString faceTurnRole();

// One tick of a finger turn (the player points a hand, the computer turns its face).
void tickFingerTurn(GameState& game);

// One tick of a face turn (the player turns the face, the computer points a hand).
void tickFaceTurn(GameState& game);
