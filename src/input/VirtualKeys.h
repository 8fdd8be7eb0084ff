#pragma once

#include <array>

// Virtual-key codes of the four arrow keys.
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;

// Every reading of the arrow keys goes in this order, highest code first.
inline constexpr std::array<int, 4> kArrowKeysInReadingOrder{VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT};
