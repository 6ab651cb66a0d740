#pragma once

#include <QSGRendererInterface>
#include <QString>

#include <optional>

// Which way Qt Quick draws, chosen before the first window exists. Without a render device
// (no GPU driver: no /dev/dri/renderD* on Linux) OpenGL runs in software through Mesa and
// redraws the whole window every frame, about 12 ms of CPU each, while Qt Quick's own
// software renderer redraws only what changed (about 2 ms): that one is chosen then, unless
// the user chose a backend. Text is then drawn natively, which costs OpenGL in software less
// than distance fields.
class RendererChoice {
public:
    struct Environment {
        bool hasRenderDevice = true;
        QString quickBackend; // QT_QUICK_BACKEND (or the older QMLSCENE_DEVICE)
        QString rhiBackend;   // QSG_RHI_BACKEND
    };

    // The software renderer with no render device and no choice; nothing otherwise.
    [[nodiscard]] static std::optional<QSGRendererInterface::GraphicsApi>
    graphicsApi(const Environment &env);
    // Native text without a render device, whatever draws; the toolkit's default otherwise.
    [[nodiscard]] static bool nativeText(const Environment &env) { return !env.hasRenderDevice; }

    // Whether the window will draw with OpenGL, once the choices above are applied: not with
    // the software renderer (ours or QT_QUICK_BACKEND's), nor with another API named in
    // QSG_RHI_BACKEND; otherwise as Qt Quick does by default (OpenGL on Linux).
    [[nodiscard]] static bool drawsWithOpenGL(const Environment &env);

    // This machine and process.
    [[nodiscard]] static Environment current();
    // Applies both choices once per process, logging what it chose.
    static void apply(const Environment &env = current());
};
