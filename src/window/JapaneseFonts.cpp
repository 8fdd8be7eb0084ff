#include "JapaneseFonts.h"

#include <QFontDatabase>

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

bool isJapaneseFaceInstalled(FontKind kind) {
    return !installedFaces(kind).isEmpty();
}

QString missingFontsNotice() {
    struct Kind {
        FontKind kind;
        const char* name;
        const char* package;
    };
    const Kind kinds[] = {{FontKind::Gothic, "Gothic", "fonts-ipafont-gothic"},
                          {FontKind::Mincho, "Mincho", "fonts-ipafont-mincho"}};
    QStringList faces, packages;
    for (const Kind& kind : kinds) {
        if (isJapaneseFaceInstalled(kind.kind))
            continue;
        faces.append(QStringLiteral("%1 (%2 or alike)")
                         .arg(QString::fromLatin1(kind.name), faceCandidates(kind.kind).front()));
        packages.append(QString::fromLatin1(kind.package));
    }
    if (faces.isEmpty())
        return {};
#ifdef Q_OS_WIN
    // MS PGothic and MS Mincho come with this optional feature of Windows.
    const QString remedy = QStringLiteral("add the Windows optional feature Japanese "
                                          "Supplemental Fonts");
#else
    const QString remedy = QStringLiteral("install the Debian packages %1")
                               .arg(packages.join(QStringLiteral(" and ")));
#endif
    return QStringLiteral("no Japanese %1 face is installed, so the captions show as boxes; %2")
        .arg(faces.join(QStringLiteral(" or ")), remedy);
}
