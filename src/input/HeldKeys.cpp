#include "HeldKeys.h"

#include "VirtualKeys.h"

bool IsKeyHeld(const KeyStateSource& keys, int virtualKey) {
    return (keys.GetKeyState(virtualKey) & 0x80) != 0;
}

bool AnyArrowKeyHeld(const KeyStateSource& keys) {
    bool held = false;
    for (int key : kArrowKeysInReadingOrder)
        held = IsKeyHeld(keys, key) || held; // no short cut: every key is read
    return held;
}
