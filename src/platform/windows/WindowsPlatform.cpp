// The game on Windows.
#include "platform/Platform.h"

#include "WindowsPlatformPlugin.h"
#include "startup/StartUpMessages.h"

#include <windows.h>

namespace {

// What a message box says of a reason the game cannot go on: the sentence in Japanese, then in
// English, each as a paragraph of its own.
QString errorBoxText(const PlayerSentence& sentence) {
    QString english = sentence.english;
    if (!english.isEmpty())
        english[0] = english[0].toUpper();
    return sentence.japanese + QStringLiteral("。\n\n") + english + u'.';
}

} // namespace

std::optional<PlayerSentence> platform::beforeQtStarts() {
    return missingWindowsPlatformPlugin();
}

void platform::afterQtStarts() {}

PlayerSentence platform::windowSystemFailure() {
    PlayerSentence failure{QStringLiteral("Windows のプラットフォームプラグインを始められません"),
                           QStringLiteral("the Windows platform plugin could not start")};
    if (const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM"); !chosen.isEmpty())
        failure += {QStringLiteral(" (QT_QPA_PLATFORM は \"%1\")").arg(chosen),
                    QStringLiteral(" (QT_QPA_PLATFORM is \"%1\")").arg(chosen)};
    return failure;
}

// A player who starts the game from Explorer never sees standard error: a reason the game
// cannot go on is also shown in a message box under the game's name, which the player dismisses.
void platform::reportStartUpError(const PlayerSentence& sentence) {
    printForThePlayer(sentence.english);
    MessageBoxW(nullptr, qUtf16Printable(errorBoxText(sentence)),
                qUtf16Printable(QStringLiteral("ユビカオ")),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// A notice also goes to the debugger output, which tools such as DebugView show, and never in a
// box that would stand in the player's way.
void platform::reportNotice(const QString& sentence) {
    printForThePlayer(sentence);
    OutputDebugStringW(qUtf16Printable(QStringLiteral("yubikao: ") + sentence + QLatin1Char('\n')));
}

// MS PGothic and MS Mincho come with this optional feature of Windows.
QString platform::howToGetJapaneseFaces(const QList<FontKind>&) {
    return QStringLiteral("add the Windows optional feature Japanese Supplemental Fonts");
}

void platform::windowOpened(GameWindow&) {}

void platform::beforeQtEnds(int) {}
