#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

enum class FontKind { Gothic, Mincho };

// The requested face first, then Japanese faces of the same kind in order of likeness, then the
// faces added below. A face may be named here in any of its names: the font system knows each
// face by every name it has (「IPA Pゴシック」 and IPAPGothic are one face), whatever language it
// lists it in.
QStringList faceCandidates(FontKind kind);

// A face that the platform brings along (a web page brings its own), looked for after every other
// candidate of its kind. Before the first font is asked for.
void addJapaneseFace(FontKind kind, const QString& family);

// A font of the kind that the first installed candidate draws, so that a desktop in any
// language gets the same face.
QFont japaneseFont(FontKind kind, double pointSize, QFont::Weight weight);

// A font of the desktop's size and weight, drawn by the kind's face.
QFont japaneseFont(FontKind kind, const QFont& desktopFont);

// The kinds of which no candidate is installed, Gothic first.
QList<FontKind> missingFaceKinds();

// One sentence for the player naming the kinds of face that are missing and what shows instead,
// ending in the remedy, what brings them on this platform.
QString missingFontsNotice(const QList<FontKind>& missing, const QString& remedy);

// With no font installed at all, every face is a stand-in that draws boxes and knows no size:
// Qt's menu style asks it its size in points, gets one below 0 and warns at each rule it draws.
// Once the player has been told what is missing, those warnings are no longer printed.
void dropWarningsOfNoFontAtAll();
