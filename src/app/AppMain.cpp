// The application library's entry routine, called by the host with the command line
// (program name already removed).
#include "platform/AppIdentity.h"
#include "platform/AppPaths.h"
#include "platform/QuitSignalWatcher.h"
#include "platform/RendererChoice.h"
#include "platform/SingleInstance.h"
#include "platform/WindowActivation.h"
#include "root/AppRoot.h"
#include "ui/assets/AppLogo.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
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
    // The installed theme's icon, else the logo built into the library (not installed yet).
    QGuiApplication::setWindowIcon(AppLogo::windowIcon(QStringLiteral(QUILLO_APP_ID)));
    RendererChoice::apply();

    // One engine per data folder: a later start shows the running window and ends.
    SingleInstance instance(AppPaths::dataDir());
    if (instance.claim(SingleInstance::startupActivationToken()) ==
        SingleInstance::Claim::AlreadyRunning)
        return 0;

    // A logout or Ctrl+C ends the run like closing the window: the day is saved first.
    QuitSignalWatcher quitSignals;
    QObject::connect(&quitSignals, &QuitSignalWatcher::quitRequested, &app,
                     &QCoreApplication::quit);

    AppRoot root;
    if (!root.load())
        return 1;
    QObject::connect(&instance, &SingleInstance::showRequested, &root,
                     [&root](const QByteArray &token) {
                         qDebug().noquote() << "Showing the window for a later start";
                         WindowActivation::bringToFront(root.window(), token);
                     });
    return QGuiApplication::exec();
}
