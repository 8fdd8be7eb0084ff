#pragma once

#include "KeyStateSource.h"

// Bit 0x80 alone says a key is down; the sign bit and the toggle bit say nothing about it.
bool isKeyHeld(const KeyStateSource& keys, int virtualKey);

// Reads all four arrow keys every time, in their reading order, even once one is found held.
bool anyArrowKeyHeld(const KeyStateSource& keys);
