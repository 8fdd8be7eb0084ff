#pragma once

struct GameContext;

// One tick of a finger turn (the player points a hand, the computer turns its face).
void T1_Timer(GameContext& game);

// One tick of a face turn (the player turns the face, the computer points a hand).
void T2_Timer(GameContext& game);
