#pragma once

#include <QString>
#include <optional>

struct GameState;

// Everything a round shows or keeps: the digits, the call, the role, which pictures show,
// whether the start button and each turn timer are enabled, and the computer's direction. Two
// equal snapshots around a tick mean the tick changed nothing.
struct RoundSnapshot {
    QString playerDigit;
    QString computerDigit;
    QString call;
    QString role;
    unsigned visiblePictures = 0; // a bit for each face, then for each hand
    bool startButtonEnabled = false;
    bool fingerTurnRunning = false;
    bool faceTurnRunning = false;
    std::optional<int> computerDirection;

    static RoundSnapshot of(const GameState& game);
    bool operator==(const RoundSnapshot&) const = default;
};
