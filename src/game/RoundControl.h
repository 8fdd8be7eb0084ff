#pragma once

struct GameState;

// Once, when the window has loaded: seeds the random source from the clock.
void seedRandomSource(GameState& game);

// The start button's click: draws both digits, hands the round to a finger turn, a face turn
// or neither (a tie), resets the board, and has a screen reader say how the round stands.
void startRound(GameState& game);

// Every tick of the start button's timer: the button comes back whenever no turn runs.
void giveStartButtonBack(GameState& game);
