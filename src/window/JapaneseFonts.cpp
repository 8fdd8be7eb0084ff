#include "JapaneseFonts.h"

#include <QFontDatabase>
#include <QFontInfo>

QStringList faceCandidates(FontKind kind) {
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
                QStringLiteral("VL Gothic")};
    return {kMinchoFace,
            QStringLiteral("MS Mincho"),
            QStringLiteral("IPAMincho"),
            QStringLiteral("IPAPMincho"),
            QStringLiteral("Noto Serif CJK JP"),
            QStringLiteral("Noto Serif JP"),
            QStringLiteral("Source Han Serif JP"),
            QStringLiteral("TakaoMincho")};
}

QFont japaneseFont(FontKind kind, double pointSize, QFont::Weight weight) {
    QFont font;
    font.setFamilies(faceCandidates(kind));
    // With no candidate installed, the toolkit's own fallback does what it can.
    font.setStyleHint(kind == FontKind::Gothic ? QFont::SansSerif : QFont::Serif);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

bool isJapaneseFaceInstalled(FontKind kind) {
    for (const QString& face : faceCandidates(kind)) {
        if (!QFontDatabase::hasFamily(face))
            continue;
        // The font list files each face under the one name it shows in this locale; ask the
        // face itself which that is before asking what it can draw.
        const QString listedAs = QFontInfo(QFont(face)).family();
        if (QFontDatabase::writingSystems(listedAs).contains(QFontDatabase::Japanese))
            return true;
    }
    return false;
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
