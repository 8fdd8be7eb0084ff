#pragma once

#include <array>

// Virtual-key codes of the four arrow keys: the numbers the keyboard state is asked by.
inline constexpr int kLeftArrowKey = 0x25;
inline constexpr int kUpArrowKey = 0x26;
inline constexpr int kRightArrowKey = 0x27;
inline constexpr int kDownArrowKey = 0x28;

// Every reading of the arrow keys goes in this order, highest code first.
inline constexpr std::array<int, 4> kArrowKeysInReadingOrder{kDownArrowKey, kRightArrowKey,
                                                             kUpArrowKey, kLeftArrowKey};
