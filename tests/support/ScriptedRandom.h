#pragma once

#include "game/RandomSource.h"

#include <QtTest>
#include <deque>

// Random values that start each kind of round, the player's digit drawn first from the first:
// 9 against 0 (a finger turn), 0 against 9 (a face turn), and 5 against 5 (a tie).
inline constexpr float kPlayerBigger = 0.95f, kPlayerSmaller = 0.0f, kTie = 0.5f;

// Hands out the values a test scripts, in order. Running out is a test failure: a handler took
// a value the test did not expect it to take.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<float> values) : values_(values) {}

    void script(std::initializer_list<float> values) { values_.insert(values_.end(), values); }
    void seedFromClock() override { ++seeds; }

    float next() override {
        if (values_.empty()) {
            ++overdrawn;
            return 0.0f;
        }
        const float value = values_.front();
        values_.pop_front();
        return value;
    }

    std::size_t remaining() const { return values_.size(); }

    int seeds = 0;
    int overdrawn = 0;

private:
    std::deque<float> values_;
};
