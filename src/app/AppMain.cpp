// The application library's entry routine, called by the host with the command line
// (program name already removed).
#include "platform/AppIdentity.h"
#include "platform/QuitSignalWatcher.h"
#include "root/AppRoot.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <vector>

Q_IMPORT_QML_PLUGIN(QuilloPlugin)

#if defined(_WIN32)
#define QUILLO_EXPORT extern "C" __declspec(dllexport)
#else
#define QUILLO_EXPORT extern "C" __attribute__((visibility("default")))
#endif

QUILLO_EXPORT int quillo_main(int argc, char **argv)
{
    // Qt wants the program name first.
    static char programName[] = "quillo";
    std::vector<char *> args{programName};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    int qtArgc = static_cast<int>(args.size());
    args.push_back(nullptr);

    AppIdentity::apply();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication app(qtArgc, args.data());

    // A logout or Ctrl+C ends the run like closing the window: the day is saved first.
    QuitSignalWatcher quitSignals;
    QObject::connect(&quitSignals, &QuitSignalWatcher::quitRequested, &app,
                     &QCoreApplication::quit);

    AppRoot root;
    if (!root.load())
        return 1;
    return QGuiApplication::exec();
}
