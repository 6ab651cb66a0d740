/*
 * Fits a window's size and place to the free area of its screen. Three functions do the arithmetic
 * on plain rectangles, and apply() feeds them the screen's available geometry less the window's
 * frame, once at the start and again when the screen or its free area changes. An empty area
 * leaves the wanted values as they are.
 */
#include "ui/shell/MainWindowFit.h"

#include "core/Logging.h"

#include <QScreen>
#include <QWindow>

QSize MainWindowFit::minimum(QSize wanted, const QRect &available)
{
    if (available.isEmpty())
        return wanted;
    return wanted.boundedTo(available.size());
}

QRect MainWindowFit::first(QSize wanted, const QRect &available)
{
    if (available.isEmpty())
        return {QPoint(), wanted};
    QRect out({}, wanted.boundedTo(available.size()));
    out.moveCenter(available.center());
    return out;
}

QRect MainWindowFit::pulledBack(const QRect &geometry, const QRect &available)
{
    if (available.isEmpty())
        return geometry;
    QRect out(geometry.topLeft(), geometry.size().boundedTo(available.size()));
    // The size is cut down first, so moving one edge inside cannot push the opposite one out. In
    // an area 1000 wide from 0, a window 900 wide at 300 has its right edge at 1199; moving that
    // to 999 puts the left edge at 100.
    if (out.right() > available.right())
        out.moveRight(available.right());
    if (out.bottom() > available.bottom())
        out.moveBottom(available.bottom());
    if (out.left() < available.left())
        out.moveLeft(available.left());
    if (out.top() < available.top())
        out.moveTop(available.top());
    return out;
}

void MainWindowFit::apply(QWindow *window)
{
    if (!window || !window->screen())
        return;
    // The minimum the window was designed with, kept apart from the one a screen allows.
    const QSize designedMinimum = window->minimumSize();
    // The frame takes its share of the free area once the platform knows it (a screen
    // change after the window was shown).
    const auto freeArea = [window](QScreen *screen) {
        return screen->availableGeometry().marginsRemoved(window->frameMargins());
    };
    const QRect available = freeArea(window->screen());
    window->setMinimumSize(minimum(designedMinimum, available));
    window->setGeometry(first(window->size(), available));

    const auto refit = [window, designedMinimum, freeArea] {
        // Asked anew on each run, so the window is fitted to the screen it is on now, whichever
        // screen sent the signal.
        QScreen *screen = window->screen();
        if (!screen)
            return;
        const QRect free = freeArea(screen);
        // Starts from the designed minimum, not the current one, so a limit lowered by a small
        // screen grows back: 800 wide becomes 600 on an area of 600 and 800 again on one of 1920.
        window->setMinimumSize(minimum(designedMinimum, free));
        const QRect fitted = pulledBack(window->geometry(), free);
        if (fitted != window->geometry()) {
            qCDebug(lcUi) << "Main window pulled back onto the screen:" << fitted;
            window->setGeometry(fitted);
        }
    };
    // With the window as context object, the connections end with it and the captured pointer is
    // not used afterwards.
    QObject::connect(window, &QWindow::screenChanged, window, [window, refit](QScreen *screen) {
        if (screen)
            QObject::connect(screen, &QScreen::availableGeometryChanged, window, refit);
        refit();
    });
    QObject::connect(window->screen(), &QScreen::availableGeometryChanged, window, refit);
}
