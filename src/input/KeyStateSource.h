#pragma once

#include <cstdint>

// Answers the state of one key, by virtual-key code, as the program's own keyboard input has
// left it: bit 0x80 is set while the key is down. A down key may set the bits above it too.
class KeyStateSource {
public:
    virtual ~KeyStateSource() = default;
    virtual std::int16_t keyState(int virtualKey) const = 0;
};
