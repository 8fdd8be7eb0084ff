#include "JapaneseFonts.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace {

// The faces the game is drawn for, by their Japanese names.
const QString kGothicFace = QStringLiteral("ＭＳ Ｐゴシック");
const QString kMinchoFace = QStringLiteral("ＭＳ 明朝");

// The candidates of a kind that are installed, in order, each found by any of its names.
QStringList installedFaces(FontKind kind) {
    QStringList installed;
    for (const QString& face : faceCandidates(kind)) {
        // The font database knows each face by every name its font file gives it, in any
        // language. Of its questions, isSmoothlyScalable() looks a face up by all of them and
        // asks the platform nothing; hasFamily() has fontconfig resolve the name, a
        // millisecond or so each. Every candidate is an outline face, so a name is smoothly
        // scalable exactly when its face is installed.
        if (QFontDatabase::isSmoothlyScalable(face))
            installed.append(face);
    }
    return installed;
}

QStringList& facesBroughtAlong(FontKind kind) {
    static QStringList gothic, mincho;
    return kind == FontKind::Gothic ? gothic : mincho;
}

// Without any font the font system stands in for every face with one that draws boxes and has
// no name.
bool isAnyFontInstalled() {
    return !QFontInfo(QFont()).family().isEmpty();
}

QtMessageHandler nextMessageHandler = nullptr;

void dropSizeWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(u"QFont::setPointSizeF: Point size <= 0"))
        return;
    nextMessageHandler(type, context, message);
}

} // namespace

QStringList faceCandidates(FontKind kind) {
    static const QStringList gothic{kGothicFace,
                                    QStringLiteral("MS PGothic"),
                                    QStringLiteral("IPAPGothic"),
                                    QStringLiteral("IPAGothic"),
                                    QStringLiteral("Noto Sans CJK JP"),
                                    QStringLiteral("Noto Sans JP"),
                                    QStringLiteral("Source Han Sans JP"),
                                    QStringLiteral("TakaoPGothic"),
                                    QStringLiteral("VL PGothic"),
                                    QStringLiteral("VL Gothic")};
    static const QStringList mincho{kMinchoFace,
                                    QStringLiteral("MS Mincho"),
                                    QStringLiteral("IPAMincho"),
                                    QStringLiteral("IPAPMincho"),
                                    QStringLiteral("Noto Serif CJK JP"),
                                    QStringLiteral("Noto Serif JP"),
                                    QStringLiteral("Source Han Serif JP"),
                                    QStringLiteral("TakaoMincho")};
    return (kind == FontKind::Gothic ? gothic : mincho) + facesBroughtAlong(kind);
}

void addJapaneseFace(FontKind kind, const QString& family) {
    facesBroughtAlong(kind).append(family);
}

QFont japaneseFont(FontKind kind, double pointSize, QFont::Weight weight) {
    QFont font;
    // The first installed candidate alone: a font that names further faces has every one of its
    // sizes look up the faces that could stand in for it, a costly question to fontconfig. With
    // no candidate installed, the toolkit's own fallback does what it can.
    const QStringList installed = installedFaces(kind);
    font.setFamilies(installed.isEmpty() ? faceCandidates(kind) : installed.mid(0, 1));
    font.setStyleHint(kind == FontKind::Gothic ? QFont::SansSerif : QFont::Serif);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

QFont japaneseFont(FontKind kind, const QFont& desktopFont) {
    return japaneseFont(kind, desktopFont.pointSizeF(),
                        static_cast<QFont::Weight>(desktopFont.weight()));
}

QList<FontKind> missingFaceKinds() {
    QList<FontKind> missing;
    for (const FontKind kind : {FontKind::Gothic, FontKind::Mincho}) {
        if (installedFaces(kind).isEmpty())
            missing.append(kind);
    }
    return missing;
}

QString missingFontsNotice(const QList<FontKind>& missing, const QString& remedy) {
    // A kind that is missing is drawn by the other kind's face, Japanese text that no face has
    // shows as boxes, and with no font at all the digits do too.
    QStringList faces;
    QString shown;
    for (const FontKind kind : missing) {
        const bool gothic = kind == FontKind::Gothic;
        faces.append(QStringLiteral("%1 (%2 or alike)")
                         .arg(gothic ? QStringLiteral("Gothic") : QStringLiteral("Mincho"),
                              faceCandidates(kind).front()));
        shown = gothic ? QStringLiteral("the start button, the digits, the role and the rules are "
                                        "drawn in the Mincho face")
                       : QStringLiteral("the call is drawn in the Gothic face");
    }
    QString what =
        QStringLiteral("no Japanese %1 face is installed").arg(faces.join(QStringLiteral(" or ")));
    if (!isAnyFontInstalled()) {
        what = QStringLiteral("no font is installed at all");
        shown = QStringLiteral("the digits and the captions show as boxes");
    } else if (faces.size() == 2) {
        shown = QStringLiteral("the captions show as boxes");
    }
    return QStringLiteral("%1, so %2; %3").arg(what, shown, remedy);
}

void dropWarningsOfNoFontAtAll() {
    if (!isAnyFontInstalled() && !nextMessageHandler)
        nextMessageHandler = qInstallMessageHandler(dropSizeWarnings);
}
