#include "JapaneseFonts.h"

#include <QFontDatabase>
#include <optional>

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

namespace {

std::optional<QString> firstInstalled(FontKind kind) {
    const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString& face : faceCandidates(kind)) {
        if (installed.contains(face, Qt::CaseInsensitive))
            return face;
    }
    return std::nullopt;
}

// Asking the font database is the dearest step of opening the window; the installed fonts do
// not change while the game runs, so each kind is looked up once.
const std::optional<QString>& installedFace(FontKind kind) {
    static const std::optional<QString> gothic = firstInstalled(FontKind::Gothic);
    static const std::optional<QString> mincho = firstInstalled(FontKind::Mincho);
    return kind == FontKind::Gothic ? gothic : mincho;
}

} // namespace

QString resolvedFace(FontKind kind) {
    // With nothing Japanese of this kind installed, keep the requested name and let the
    // toolkit's own glyph fallback do what it can.
    return installedFace(kind).value_or(faceCandidates(kind).front());
}

bool isJapaneseFaceInstalled(FontKind kind) {
    return installedFace(kind).has_value();
}

QFont japaneseFont(FontKind kind, double pointSize, QFont::Weight weight) {
    QFont font(resolvedFace(kind));
    font.setStyleHint(kind == FontKind::Gothic ? QFont::SansSerif : QFont::Serif);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}
