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

// Whether a candidate of this kind is installed.
bool isJapaneseFaceInstalled(FontKind kind) {
    return !installedFaces(kind).isEmpty();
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
    // The last of each kind is the web page's own cut of an IPA face, which carries the game's
    // characters alone.
    if (kind == FontKind::Gothic)
        return {kGothicFace,
                QStringLiteral("MS PGothic"),
                QStringLiteral("IPAPGothic"),
                QStringLiteral("IPAGothic"),
                QStringLiteral("Noto Sans CJK JP"),
                QStringLiteral("Noto Sans JP"),
                QStringLiteral("Source Han Sans JP"),
                QStringLiteral("TakaoPGothic"),
                QStringLiteral("VL PGothic"),
                QStringLiteral("VL Gothic"),
                QStringLiteral("Yubikao PGothic")};
    return {kMinchoFace,
            QStringLiteral("MS Mincho"),
            QStringLiteral("IPAMincho"),
            QStringLiteral("IPAPMincho"),
            QStringLiteral("Noto Serif CJK JP"),
            QStringLiteral("Noto Serif JP"),
            QStringLiteral("Source Han Serif JP"),
            QStringLiteral("TakaoMincho"),
            QStringLiteral("Yubikao Mincho")};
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

QString missingFontsNotice() {
    // A kind that is missing is drawn by the other kind's face, Japanese text that no face has
    // shows as boxes, and with no font at all the digits do too.
    struct Kind {
        FontKind kind;
        const char* name;
        const char* package;
        const char* drawnByTheOtherFace;
    };
    const Kind kinds[] = {
        {FontKind::Gothic, "Gothic", "fonts-ipafont-gothic",
         "the start button, the digits, the role and the rules are drawn in the Mincho face"},
        {FontKind::Mincho, "Mincho", "fonts-ipafont-mincho",
         "the call is drawn in the Gothic face"}};
    QStringList faces, packages;
    QString shown;
    for (const Kind& kind : kinds) {
        if (isJapaneseFaceInstalled(kind.kind))
            continue;
        faces.append(QStringLiteral("%1 (%2 or alike)")
                         .arg(QString::fromLatin1(kind.name), faceCandidates(kind.kind).front()));
        packages.append(QString::fromLatin1(kind.package));
        shown = QString::fromLatin1(kind.drawnByTheOtherFace);
    }
    if (faces.isEmpty())
        return {};
    QString missing =
        QStringLiteral("no Japanese %1 face is installed").arg(faces.join(QStringLiteral(" or ")));
    if (!isAnyFontInstalled()) {
        missing = QStringLiteral("no font is installed at all");
        shown = QStringLiteral("the digits and the captions show as boxes");
    } else if (faces.size() == 2) {
        shown = QStringLiteral("the captions show as boxes");
    }
#ifdef Q_OS_WIN
    // MS PGothic and MS Mincho come with this optional feature of Windows.
    const QString remedy = QStringLiteral("add the Windows optional feature Japanese "
                                          "Supplemental Fonts");
#else
    const QString remedy =
        QStringLiteral("install the Debian %1 %2")
            .arg(packages.size() == 1 ? QStringLiteral("package") : QStringLiteral("packages"),
                 packages.join(QStringLiteral(" and ")));
#endif
    return QStringLiteral("%1, so %2; %3").arg(missing, shown, remedy);
}

void dropWarningsOfNoFontAtAll() {
    if (!isAnyFontInstalled() && !nextMessageHandler)
        nextMessageHandler = qInstallMessageHandler(dropSizeWarnings);
}
