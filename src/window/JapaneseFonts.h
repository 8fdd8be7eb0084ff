#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

enum class FontKind { Gothic, Mincho };

// The faces the game is drawn for, by their Japanese names.
inline const QString kGothicFace = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMinchoFace = QStringLiteral("ＭＳ 明朝");

// The requested face first, then Japanese faces of the same kind in order of likeness. A face
// may be named here in any of its names: the font system knows each face by every name it has
// (「IPA Pゴシック」 and IPAPGothic are one face), whatever language it lists it in.
QStringList faceCandidates(FontKind kind);

// The candidates of a kind that are installed, in order, each found by any of its names.
QStringList installedFaces(FontKind kind);

// A font of the kind that the first installed candidate draws, so that a desktop in any
// language gets the same face.
QFont japaneseFont(FontKind kind, double pointSize, QFont::Weight weight);

// A font of the desktop's size and weight, drawn by the kind's face.
QFont japaneseFont(FontKind kind, const QFont& desktopFont);

// Whether a candidate of this kind is installed; without one the captions show as boxes.
bool isJapaneseFaceInstalled(FontKind kind);

// One sentence for the player naming the kinds of face that are missing and what brings them
// (Debian's packages, or on Windows its Japanese fonts feature); empty when both kinds are
// installed.
QString missingFontsNotice();
