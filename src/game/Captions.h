#pragma once

#include <QString>

// What the game writes into the window's labels.

// The player's role, beside the player's digit.
inline const QString kFingerRole = QStringLiteral("指"); // the player points a hand
inline const QString kFaceRole = QStringLiteral("顔");   // the player turns the face

// The call: from the round start until the player's arrow, then at it. The second ends in an
// ASCII exclamation mark, unlike the start button's full-width one.
inline const QString kCallAtStart = QStringLiteral("あっちむいて");
inline const QString kCallAtArrow = QStringLiteral("ホイ!");
