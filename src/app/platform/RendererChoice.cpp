/*
 * Keeps looking at the machine apart from deciding: current() fills an Environment, the decisions
 * depend on that struct and the platform built for, and apply() hands the results to Qt Quick.
 */
#include "platform/RendererChoice.h"

#include "core/Logging.h"

#include <QDir>
#include <QQuickWindow>

namespace {

bool hasRenderDevice()
{
#ifdef Q_OS_LINUX
    // Device nodes are neither regular files nor directories, so entryList() lists them only with
    // QDir::System.
    return !QDir(QStringLiteral("/dev/dri"))
                .entryList({QStringLiteral("renderD*")}, QDir::System)
                .isEmpty();
#else
    // Elsewhere the platform's own API (Direct3D, Metal) draws, with or without a GPU.
    return true;
#endif
}
} // namespace

std::optional<QSGRendererInterface::GraphicsApi> RendererChoice::graphicsApi(const Environment &env)
{
    // Either variable counts as the user's choice, even without a render device.
    if (env.hasRenderDevice || !env.quickBackend.isEmpty() || !env.rhiBackend.isEmpty())
        return std::nullopt;
    return QSGRendererInterface::Software;
}

bool RendererChoice::drawsWithOpenGL(const Environment &env)
{
    if (graphicsApi(env) == QSGRendererInterface::Software)
        return false;
    // Tested before QSG_RHI_BACKEND, which matters only to the "rhi" backend: "software" here
    // gives false even with "opengl" there.
    if (!env.quickBackend.isEmpty() && env.quickBackend != QLatin1String("rhi"))
        return false;
    if (!env.rhiBackend.isEmpty())
        return env.rhiBackend == QLatin1String("opengl") || env.rhiBackend == QLatin1String("gl");
#if defined(Q_OS_WIN) || defined(Q_OS_APPLE)
    return false; // Direct3D, Metal
#else
    return true;
#endif
}

RendererChoice::Environment RendererChoice::current()
{
    Environment env;
    env.hasRenderDevice = hasRenderDevice();
    env.quickBackend = qEnvironmentVariable("QT_QUICK_BACKEND");
    if (env.quickBackend.isEmpty())
        env.quickBackend = qEnvironmentVariable("QMLSCENE_DEVICE");
    env.rhiBackend = qEnvironmentVariable("QSG_RHI_BACKEND");
    return env;
}

void RendererChoice::apply(const Environment &env)
{
    // Later calls do nothing, even with another Environment.
    static bool applied = false;
    if (applied)
        return;
    applied = true;
    if (const auto api = graphicsApi(env)) {
        QQuickWindow::setGraphicsApi(*api);
        qCInfo(lcRenderer) << "No render device and no QT_QUICK_BACKEND or QSG_RHI_BACKEND set: "
                              "drawing with Qt Quick's software renderer";
    }
    if (nativeText(env))
        QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
}
