#pragma once

struct GameState;

enum class TurnTick { Waiting, Ended };

// One tick of a finger turn (the player points a hand, the computer turns its face).
TurnTick tickFingerTurn(GameState& game);

// One tick of a face turn (the player turns the face, the computer points a hand).
TurnTick tickFaceTurn(GameState& game);
