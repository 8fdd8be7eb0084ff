#include "StartUpMessages.h"

#ifdef Q_OS_WIN
#include "WindowsPlayerMessages.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPluginLoader>
#include <cstdio>
#include <cstdlib>

namespace {

bool startingUp = false;
QStringList heldLines; // as Qt would have printed them
QStringList qpaSaid;   // what the platform plugins and their loader said, to quote

// Each name a platform plugin installed where Qt looks answers to, with the plugin's file.
QMap<QString, QString> installedPlatforms() {
    QStringList folders = QCoreApplication::libraryPaths();
    for (QString& folder : folders)
        folder += QStringLiteral("/platforms");
    if (const QString path = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !path.isEmpty())
        folders.prepend(path);
    QMap<QString, QString> installed;
    for (const QString& folder : std::as_const(folders)) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QPluginLoader plugin(file.absoluteFilePath());
            const QJsonArray names = plugin.metaData()
                                         .value(QLatin1String("MetaData"))
                                         .toObject()
                                         .value(QLatin1String("Keys"))
                                         .toArray();
            for (const QJsonValue& name : names)
                installed.insert(name.toString().toLower(), file.absoluteFilePath());
        }
    }
    return installed;
}

// The platforms Qt tries, in order: those QT_QPA_PLATFORM names, else those of the desktops the
// display variables point to (Wayland first, as Qt 6 takes them).
QStringList platformsTried() {
    QStringList tried;
    if (const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM"); !chosen.isEmpty()) {
        for (const QString& platform : chosen.split(u';', Qt::SkipEmptyParts))
            tried.append(platform.section(u':', 0, 0).toLower()); // the name, not its arguments
        return tried;
    }
#ifdef Q_OS_WIN
    tried.append(QStringLiteral("windows"));
#else
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland")
        tried.append(QStringLiteral("wayland"));
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        tried.append(QStringLiteral("xcb"));
#endif
    return tried;
}

// What the variables that choose the platform and name the display hold.
PlayerSentence displayVariables() {
    PlayerSentence listed;
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString name = QString::fromLatin1(variable);
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty() && name == u"QT_QPA_PLATFORM")
            continue;
        if (!listed.english.isEmpty())
            listed += {QStringLiteral("、"), QStringLiteral(", ")};
        if (value.isEmpty())
            listed += {name + QStringLiteral(" は未設定"), name + QStringLiteral(" is not set")};
        else
            listed += {QStringLiteral("%1 は \"%2\"").arg(name, value),
                       QStringLiteral("%1 is \"%2\"").arg(name, value)};
    }
    return listed;
}

// A platform plugin that Qt tried and that is not installed, or cannot be loaded; nothing when
// every one tried would load.
std::optional<PlayerSentence> pluginProblem() {
    const QMap<QString, QString> installed = installedPlatforms();
    for (const QString& platform : platformsTried()) {
        PlayerSentence problem{QStringLiteral("プラットフォームプラグイン \"%1\" ").arg(platform),
                               QStringLiteral("the platform plugin \"%1\" ").arg(platform)};
        const auto file = installed.constFind(platform);
        if (file == installed.cend()) {
            problem += {QStringLiteral("がインストールされていません"),
                        QStringLiteral("is not installed")};
        } else if (QPluginLoader loader(*file); !loader.load()) {
            problem += {QStringLiteral("は見つかりましたが読み込めません"),
                        QStringLiteral("was found but cannot be loaded")};
        } else {
            continue; // it loads: what failed lies beyond it
        }
        if (const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM"); !chosen.isEmpty())
            problem += {QStringLiteral(" (QT_QPA_PLATFORM は \"%1\")").arg(chosen),
                        QStringLiteral(" (QT_QPA_PLATFORM is \"%1\")").arg(chosen)};
        if (installed.isEmpty()) {
            problem +=
                {QStringLiteral("。プラットフォームプラグインが一つもインストールされていません"),
                 QStringLiteral("; no platform plugin is installed")};
        } else {
            const QString available = installed.keys().join(QStringLiteral(", "));
            problem += {QStringLiteral("。使えるプラットフォームは %1 です").arg(available),
                        QStringLiteral("; the platforms available are %1").arg(available)};
        }
        if (!qpaSaid.isEmpty())
            problem += {QStringLiteral("。Qt のメッセージ: %1").arg(qpaSaid.front()),
                        QStringLiteral("; Qt said: %1").arg(qpaSaid.front())};
        return problem;
    }
    return std::nullopt;
}

// Why the window system could not start, worked out from the platform plugins installed and the
// variables that chose one and name the display, never from the words of Qt's messages.
PlayerSentence windowSystemFailure() {
    if (std::optional<PlayerSentence> problem = pluginProblem())
        return *problem;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {QStringLiteral(
                    "ディスプレイが設定されていません (DISPLAY も WAYLAND_DISPLAY も空です)"),
                QStringLiteral("no display is set (DISPLAY and WAYLAND_DISPLAY are empty)")};
    PlayerSentence unreachable{QStringLiteral("ディスプレイに接続できません ("),
                               QStringLiteral("cannot connect to the display (")};
    unreachable += displayVariables();
    unreachable += {QStringLiteral(")"), QStringLiteral(")")};
    return unreachable;
}

void printLine(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The platform plugins speak in categories of their own: qt.qpa.plugin, qt.qpa.xcb ...
    if (startingUp && context.category && qstrncmp(context.category, "qt.qpa", 6) == 0)
        qpaSaid.append(text);
    if (type == QtFatalMsg) {
        reportStartUpError(
            cannotOpenTheWindow(startingUp ? windowSystemFailure() : PlayerSentence{text, text}));
        std::_Exit(EXIT_FAILURE);
    }
    const QString line = qFormatLogMessage(type, context, text);
    if (startingUp)
        heldLines.append(line);
    else
        printLine(line);
}

} // namespace

void holdQtMessagesDuringStartUp() {
    startingUp = true;
    qInstallMessageHandler(handleMessage);
}

void releaseQtMessages() {
    startingUp = false;
    for (const QString& line : std::as_const(heldLines))
        printLine(line);
    heldLines.clear();
    qpaSaid.clear();
}

PlayerSentence cannotOpenTheWindow(const PlayerSentence& because) {
    PlayerSentence sentence{QStringLiteral("ゲームのウィンドウを開けません: "),
                            QStringLiteral("cannot open the game window: ")};
    sentence += because;
    return sentence;
}

QString errorBoxText(const PlayerSentence& sentence) {
    QString english = sentence.english;
    if (!english.isEmpty())
        english[0] = english[0].toUpper();
    return sentence.japanese + QStringLiteral("。\n\n") + english + u'.';
}

// A Windows player who starts the game from Explorer never sees standard error.
void reportStartUpError(const PlayerSentence& sentence) {
    printLine(QStringLiteral("yubikao: ") + sentence.english);
#ifdef Q_OS_WIN
    showErrorBox(errorBoxText(sentence));
#endif
}

void reportNotice(const QString& sentence) {
    printLine(QStringLiteral("yubikao: ") + sentence);
#ifdef Q_OS_WIN
    sendToDebugOutput(sentence);
#endif
}
