// The reference for the start-up benchmark: a bare Qt Quick Controls window in the same
// style as the app, with one label that changes every second. Built a second time as
// backdrop_window, the same window over the home screen's backdrop: what the backdrop alone
// costs a renderer, below which no screen drawn over it can go.
#include "ProcessStats.h"

#ifdef QUILLO_REFERENCE_BACKDROP
#include "ui/controls/GlowBackdrop.h"
#include "ui/theme/AppTheme.h"
#endif

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = args.contains(QStringLiteral("--seconds"))
                            ? args.value(args.indexOf(QStringLiteral("--seconds")) + 1).toInt()
                            : 0;

    std::printf("phase_main_ms=%.0f\n", ProcessStats::msSinceProcessStart());
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
ApplicationWindow {
    width: 1280; height: 720; visible: true; title: "minimal"
    Material.theme: Material.Dark
    property int count: 0
    Timer { interval: 1000; running: true; repeat: true; onTriggered: count++ }
    Label { anchors.centerIn: parent; text: "Seconds: " + count; font.pixelSize: 48 }
}
)");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
#ifdef QUILLO_REFERENCE_BACKDROP
    // Under the label, filling the window, in the theme's colours, as the home screen has it.
    const AppTheme &theme = AppTheme::shown();
    window->setColor(theme.background);
    auto *backdrop = new GlowBackdrop(window->contentItem());
    backdrop->setZ(-1);
    backdrop->setBackground(theme.background);
    backdrop->setFirstGlow(theme.glowPrimary);
    backdrop->setSecondGlow(theme.glowSecondary);
    const auto fit = [backdrop, window] { backdrop->setSize(window->size()); };
    fit();
    QObject::connect(window, &QWindow::widthChanged, backdrop, fit);
    QObject::connect(window, &QWindow::heightChanged, backdrop, fit);
#endif
    std::printf("phase_load_ms=%.0f\n", ProcessStats::msSinceProcessStart());
    double firstFrameCpu = 0;
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] { ++frames; });
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [&] {
            firstFrameCpu = ProcessStats::cpuMs();
            std::printf("first_frame_ms=%.0f\n", ProcessStats::msSinceProcessStart());
            std::printf("first_frame_cpu_ms=%.0f\n", firstFrameCpu);
            std::fflush(stdout);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    if (seconds > 0) {
        QTimer::singleShot(seconds * 1000, &app, [&] {
            std::printf("steady_cpu_ms=%.0f\n", ProcessStats::cpuMs() - firstFrameCpu);
            std::printf("frames=%d\n", frames);
            std::printf("threads=%d\n", ProcessStats::threads());
            QCoreApplication::quit();
        });
    }
    return QGuiApplication::exec();
}
