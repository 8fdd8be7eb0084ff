#pragma once

#include "startup/PlayerSentence.h"

#include <optional>

// Qt finds its Windows platform plugin in platforms\ beside the program. When that is missing
// (a zip unpacked in part), Qt would show a message box of its own in English and then stop;
// this says why in the game's own sentence instead, before Qt tries. Nothing when the plugin is
// there, or when the player has pointed Qt elsewhere (QT_QPA_PLATFORM...).
std::optional<PlayerSentence> missingWindowsPlatformPlugin();
