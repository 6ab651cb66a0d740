#pragma once

#include <QRect>
#include <QSize>

class QWindow;

// Keeps the main window within the free area of its screen (logical pixels, so a larger
// scale factor means a smaller area): the first size, the minimum size, and a size or place
// that no longer fits (another screen, another scale) pulled back onto it.
class MainWindowFit {
public:
    MainWindowFit() = delete;

    // A minimum no larger than the free area.
    [[nodiscard]] static QSize minimum(QSize wanted, const QRect &available);
    // The wanted size, no larger than the free area, centred in it.
    [[nodiscard]] static QRect first(QSize wanted, const QRect &available);
    // The geometry no larger than the free area and moved (not shrunk further) to lie inside it.
    [[nodiscard]] static QRect pulledBack(const QRect &geometry, const QRect &available);

    // Applies the first size and the minimum to a window not shown yet, and keeps it fitting
    // when it moves to another screen or that screen changes.
    static void apply(QWindow *window);
};
