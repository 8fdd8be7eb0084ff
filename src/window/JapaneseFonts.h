#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

enum class FontKind { Gothic, Mincho };

// The requested face first, then Japanese faces of the same kind in order of likeness. A face
// may be named here in any of its names: the font system knows each face by every name it has
// (「IPA Pゴシック」 and IPAPGothic are one face), whatever language it lists it in.
QStringList faceCandidates(FontKind kind);

// A font of the kind that the first installed candidate draws, so that a desktop in any
// language gets the same face.
QFont japaneseFont(FontKind kind, double pointSize, QFont::Weight weight);

// A font of the desktop's size and weight, drawn by the kind's face.
QFont japaneseFont(FontKind kind, const QFont& desktopFont);

// One sentence for the player naming the kinds of face that are missing, what shows instead and
// what brings them (Debian's packages, or on Windows its Japanese fonts feature); empty when both
// kinds are installed.
QString missingFontsNotice();

// With no font installed at all, every face is a stand-in that draws boxes and knows no size:
// Qt's menu style asks it its size in points, gets one below 0 and warns at each rule it draws.
// Once the player has been told what is missing, those warnings are no longer printed.
void dropWarningsOfNoFontAtAll();
