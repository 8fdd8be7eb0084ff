#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

enum class FontKind { Gothic, Mincho };

// The faces the game is drawn for, by their Windows names.
inline const QString kGothicFace = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMinchoFace = QStringLiteral("ＭＳ 明朝");

// The requested face first, then Japanese faces of the same kind in order of likeness.
QStringList faceCandidates(FontKind kind);

// The first candidate that is really installed with Japanese glyphs. Font configuration may
// answer any unknown name with a Latin-only face, so the choice is made here, not there.
QString resolvedFace(FontKind kind);

// Whether any Japanese face of this kind is installed; without one the captions show as boxes.
bool isJapaneseFaceInstalled(FontKind kind);

QFont japaneseFont(FontKind kind, double pointSize, QFont::Weight weight);
