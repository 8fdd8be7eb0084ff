#pragma once

#include "game/RandomSource.h"

#include <QtTest>
#include <deque>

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
