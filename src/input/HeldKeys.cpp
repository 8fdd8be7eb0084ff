#include "HeldKeys.h"

#include "VirtualKeys.h"

bool isKeyHeld(const KeyStateSource& keys, int virtualKey) {
    return (keys.keyState(virtualKey) & 0x80) != 0;
}

bool anyArrowKeyHeld(const KeyStateSource& keys) {
    bool held = false;
    for (int key : kArrowKeysInReadingOrder)
        held = isKeyHeld(keys, key) || held; // no short cut: every key is read
    return held;
}
