// The application library's entry routine, called by the host with the command line
// (program name already removed).
#include "platform/AppIdentity.h"
#include "platform/AppPackageInfo.h"
#include "platform/AppPaths.h"
#include "platform/CommandLine.h"
#include "platform/HeapTuning.h"
#include "platform/QuitSignalWatcher.h"
#include "platform/RendererChoice.h"
#include "platform/SingleInstance.h"
#include "root/AppRoot.h"
#include "root/StartProblem.h"
#include "ui/assets/AppLogo.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuilloPlugin)

#if defined(_WIN32)
#define QUILLO_EXPORT extern "C" __declspec(dllexport)
#else
#define QUILLO_EXPORT extern "C" __attribute__((visibility("default")))
#endif

QUILLO_EXPORT int quillo_main(int argc, char **argv)
{
    AppIdentity::apply();
    // The command line is answered before anything touches the display.
    QStringList userArgs;
    for (int i = 0; i < argc; ++i)
        userArgs << QString::fromLocal8Bit(argv[i]);
    const AppPackageInfo package = AppPackageInfo::current();
    QString dataDir = qEnvironmentVariable("QUILLO_DATA_DIR");
    if (dataDir.isEmpty())
        dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const CommandLine line = CommandLine::parse(
        userArgs, package.appName, package.version + u'+' + package.buildNumber, dataDir);
    if (line.action != CommandLine::Action::Run) {
        std::FILE *out = line.action == CommandLine::Action::Error ? stderr : stdout;
        std::fputs(line.output.toLocal8Bit().constData(), out);
        std::fflush(out);
        return line.exitCode();
    }

    // Qt sees the program name alone: its own options are not the user's to give here.
    static char programName[] = "quillo";
    char *qtArgv[] = {programName, nullptr};
    int qtArgc = 1;
    // Process-wide, before the window's render thread allocates frame after frame.
    HeapTuning::keepFreedMemoryForReuse();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication app(qtArgc, qtArgv);
    // The program ends with the main window (or Quit), not with the last window: the compact
    // view may still be open, and the main window may be hidden in the tray.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The installed theme's icon, else the logo built into the library (not installed yet).
    QGuiApplication::setWindowIcon(AppLogo::windowIcon(QStringLiteral(QUILLO_APP_ID)));
    RendererChoice::apply();

    // One engine per data folder: a later start shows the running window and ends.
    SingleInstance instance(AppPaths::dataDir());
    switch (instance.claim(SingleInstance::startupActivationToken())) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::AlreadyRunning:
        return 0;
    case SingleInstance::Claim::LockIsLink:
        return StartProblem::show(QStringLiteral("lockIsLink"), instance.lockPath(),
                                  AppPaths::dataDir());
    case SingleInstance::Claim::NotAnswering:
        return StartProblem::show(QStringLiteral("lockNotAnswering"), AppPaths::dataDir(),
                                  AppPaths::dataDir());
    }

    QuitSignalWatcher quitSignals;

    AppRoot::Options options;
    options.startMinimized = line.minimized;
    AppRoot root(options);
    // A logout or Ctrl+C ends the run like Quit: the day is saved first.
    QObject::connect(&quitSignals, &QuitSignalWatcher::quitRequested, &root, &AppRoot::quit);
    // exit(), not quit(): quit() first asks the windows to close, and a window that closes
    // to the tray says no.
    QObject::connect(
        &root, &AppRoot::quitRequested, &app, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
    QObject::connect(
        &root, &AppRoot::windowFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    if (!root.load())
        return 1;
    QObject::connect(&instance, &SingleInstance::showRequested, &root,
                     [&root](const QByteArray &token) {
                         qDebug().noquote() << "Showing the window for a later start";
                         root.showWindow(token);
                     });
    return QGuiApplication::exec();
}
