// A platform plugin that is installed but cannot be loaded: its metadata names the platform
// "unloadable", as a real plugin's does, but it needs a symbol that no library gives, as a plugin
// built against a library the machine lacks would.
#include <QObject>

extern "C" int yubikao_missing_library_symbol;

class UnloadablePlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "unloadable.json")
};

// Data, which the loader must find when the library is loaded, not at its first call; exported,
// so that the compiler keeps it.
Q_DECL_EXPORT int* yubikaoNeedsTheMissingSymbol = &yubikao_missing_library_symbol;

#include "UnloadablePlatform.moc"
