#include "root/StartupWarmUp.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextLayout>
#include <QThread>

#include "storage/StorageService.h"

#ifdef QUILLO_HAVE_GLX_WARM_UP
#include "platform/X11GlxWarmUp.h"
#endif

StartupWarmUp::StartupWarmUp(bool openGlDriver)
{
    const bool fonts = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    void *x11Display = nullptr;
#ifdef QUILLO_HAVE_GLX_WARM_UP
    if (openGlDriver)
        x11Display = X11GlxWarmUp::applicationDisplay();
#else
    Q_UNUSED(openGlDriver)
#endif
    m_thread.reset(QThread::create([x11Display, fonts] {
        // In the order the main thread needs them: the database opens first.
        StorageService::loadDriver();
#ifdef QUILLO_HAVE_GLX_WARM_UP
        if (x11Display)
            X11GlxWarmUp::loadDriver(x11Display);
#else
        Q_UNUSED(x11Display)
#endif
        if (!fonts)
            return;
        QFontDatabase::families();
        // A line in the default font with a sign it lacks asks the desktop for that font's
        // fallbacks, which Qt keeps for the process; the font engines made here are this
        // thread's own and go with it.
        QTextLayout layout(QStringLiteral("0 \U0001F525"), QGuiApplication::font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
    }));
    m_thread->setObjectName(QStringLiteral("StartupWarmUp"));
    m_thread->start();
}

StartupWarmUp::~StartupWarmUp()
{
    m_thread->wait();
}
