#include "StartUpMessages.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QPluginLoader>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// What the message handler keeps while the game starts. Qt may log from threads of its own
// meanwhile (a platform plugin's event reader, the font database), so all of it is guarded.
QMutex startUpLock;
bool startingUp = false;
QStringList heldLines; // as Qt would have printed them
QString firstQpaSaid;  // the first thing the platform plugins and their loader said, to quote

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

// The platforms Qt tries, in its order (QGuiApplication, Qt 6.4 and 6.8 alike): those
// QT_QPA_PLATFORM names; else, on Linux, Wayland first when WAYLAND_DISPLAY is set (even empty)
// or the session is a Wayland one, then X11, which Qt tries whether or not DISPLAY is set.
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
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland")
        tried.append(QStringLiteral("wayland"));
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

// Why no platform that Qt tried could start, when a plugin is to blame: Qt goes on past a
// platform whose plugin is not installed or does not load to the next one, so if any that it
// tried loads, it is that platform's display that failed (nothing is said here); else the first
// plugin tried is named.
std::optional<PlayerSentence> pluginProblem(const QString& qtSaid) {
    const QMap<QString, QString> installed = installedPlatforms();
    std::optional<PlayerSentence> first;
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
            return std::nullopt; // it loads: what failed lies beyond it
        }
        if (!first)
            first = problem;
    }
    if (!first)
        return std::nullopt;
    PlayerSentence& problem = *first;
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
    if (!qtSaid.isEmpty())
        problem += {QStringLiteral("。Qt のメッセージ: %1").arg(qtSaid),
                    QStringLiteral("; Qt said: %1").arg(qtSaid)};
    return problem;
}

// Why the window system could not start, worked out from the platform plugins installed and the
// variables that chose one and name the display, never from the words of Qt's messages.
PlayerSentence windowSystemFailure(const QString& qtSaid) {
    if (std::optional<PlayerSentence> problem = pluginProblem(qtSaid))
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
    const QString line = qFormatLogMessage(type, context, text);
    bool held = false;
    QString qtSaid;
    {
        const QMutexLocker locked(&startUpLock);
        // The platform plugins speak in categories of their own: qt.qpa.plugin, qt.qpa.xcb ...
        if (startingUp && context.category && qstrncmp(context.category, "qt.qpa", 6) == 0 &&
            firstQpaSaid.isEmpty())
            firstQpaSaid = text;
        if (startingUp && type != QtFatalMsg)
            heldLines.append(line);
        held = startingUp;
        qtSaid = firstQpaSaid;
    }
    if (type == QtFatalMsg) {
        // Worked out with the lock free: looking at the plugins may have Qt log again.
        reportStartUpError(
            cannotOpenTheWindow(held ? windowSystemFailure(qtSaid) : PlayerSentence{text, text}));
        std::_Exit(EXIT_FAILURE);
    }
    if (!held)
        printLine(line);
}

} // namespace

void holdQtMessagesDuringStartUp() {
    const QMutexLocker locked(&startUpLock);
    startingUp = true;
    qInstallMessageHandler(handleMessage);
}

void releaseQtMessages() {
    const QMutexLocker locked(&startUpLock);
    startingUp = false;
    for (const QString& line : std::as_const(heldLines))
        printLine(line);
    heldLines.clear();
    firstQpaSaid.clear();
}

PlayerSentence cannotOpenTheWindow(const PlayerSentence& because) {
    PlayerSentence sentence{QStringLiteral("ゲームのウィンドウを開けません: "),
                            QStringLiteral("cannot open the game window: ")};
    sentence += because;
    return sentence;
}

void reportStartUpError(const PlayerSentence& sentence) {
    printLine(QStringLiteral("yubikao: ") + sentence.english);
    platform::showStartUpError(sentence);
}

void reportNotice(const QString& sentence) {
    printLine(QStringLiteral("yubikao: ") + sentence);
    platform::showNotice(sentence);
}
