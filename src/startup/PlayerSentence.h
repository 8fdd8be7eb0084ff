#pragma once

#include <QString>

// One thing the game tells the player, in Japanese, the game's own language, and in English.
// Sentences are put together part by part, each part in both languages at once.
struct PlayerSentence {
    QString japanese;
    QString english;

    PlayerSentence& operator+=(const PlayerSentence& more) {
        japanese += more.japanese;
        english += more.english;
        return *this;
    }
};
