#pragma once

struct GameContext;

// The Load of the window: seeds the random source, once.
void Form1_Load(GameContext& game);

// The start button's Click: draws both digits, hands the round to a finger turn, a face turn
// or neither (a tie), and resets the board.
void C1_Click(GameContext& game);

// Every tick of T3: the start button comes back whenever no turn runs.
void T3_Timer(GameContext& game);
