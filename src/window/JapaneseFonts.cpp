#include "JapaneseFonts.h"

#include <QFontDatabase>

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

QString resolvedFace(FontKind kind) {
    const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
    const QStringList candidates = faceCandidates(kind);
    for (const QString& face : candidates) {
        if (installed.contains(face, Qt::CaseInsensitive))
            return face;
    }
    // Nothing Japanese of this kind is installed: keep the requested name and let the
    // toolkit's own glyph fallback do what it can.
    return candidates.front();
}

QFont japaneseFont(FontKind kind, double pointSize, QFont::Weight weight) {
    QFont font(resolvedFace(kind));
    font.setStyleHint(kind == FontKind::Gothic ? QFont::SansSerif : QFont::Serif);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}
