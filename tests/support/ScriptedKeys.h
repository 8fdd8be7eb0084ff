/*
 * Keeps key states in a map that tests write; each write or clearing emits changed() after the map
 * is updated, so directly connected slots already read the new state.
 */
#pragma once

#include "input/KeyStateSource.h"

#include <map>

// A keyboard state that a test sets key by key.
class ScriptedKeys final : public KeyStateSource {
public:
    void set(int virtualKey, std::int16_t state) {
        states_[virtualKey] = state;
        Q_EMIT changed();
    }
    // 0xFF80 exceeds the signed 16-bit range, hence the cast: it becomes -128, top bit set.
    void hold(int virtualKey) { set(virtualKey, static_cast<std::int16_t>(0xFF80)); }
    void releaseAll() {
        states_.clear();
        Q_EMIT changed();
    }

    std::int16_t keyState(int virtualKey) const override {
        // Looks up with find, so asking about an unset key adds no entry and gives 0.
        const auto found = states_.find(virtualKey);
        return found == states_.end() ? std::int16_t{0} : found->second;
    }

private:
    std::map<int, std::int16_t> states_;
};
