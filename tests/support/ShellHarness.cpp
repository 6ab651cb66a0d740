#include "support/ShellHarness.h"

#include "storage/PreferenceStore.h"
#include "support/ObjectFinder.h"
#include "ui/shell/LaunchState.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

ShellHarness::ShellHarness(const QString &systemLanguage)
    : clock(QDateTime(QDate(2025, 3, 4), QTime(10, 0)))
{
    m_prefs = std::make_unique<PreferenceStore>(m_dir.filePath(QStringLiteral("preferences.ini")));
    m_loginStart = std::make_unique<XdgAutostart>(m_dir.filePath(QStringLiteral("config")),
                                                  QStringLiteral("/opt/quillo/quillo"));
    m_systemLanguage = systemLanguage;
}

ShellHarness::~ShellHarness()
{
    m_app.reset();
}

PreferenceStore &ShellHarness::preferences()
{
    return *m_prefs;
}

bool ShellHarness::load(const AppRoot::Options &extra)
{
    m_prefs.reset(); // the app opens its own store on the same file
    AppRoot::Options options = extra;
    options.clock = &clock;
    options.ticker = &ticker;
    options.dataDir = m_dir.path();
    options.systemLanguage = m_systemLanguage;
    options.watchSystemSleep = false;
    options.analytics = &analytics;
    options.notifications = &notifications;
    if (!options.urlOpener)
        options.urlOpener = &urlOpener;
    if (!options.tray)
        options.tray = &tray;
    if (!options.loginStart)
        options.loginStart = m_loginStart.get();
    if (!options.shareSheet)
        options.shareSheet = &shareSheet;
    if (!options.idle)
        options.idle = &idle;
    m_app = std::make_unique<AppRoot>(options);
    return m_app->load();
}

bool ShellHarness::waitUntilReady()
{
    QQuickWindow *w = window();
    if (!w || !QTest::qWaitForWindowExposed(w))
        return false;
    return QTest::qWaitFor(
        [this] { return m_app->launchState()->screen() != LaunchState::Checking; });
}

QQuickWindow *ShellHarness::window() const
{
    return m_app ? m_app->window() : nullptr;
}

QObject *ShellHarness::object(const QString &name) const
{
    return ObjectFinder::findInWindow(window(), name);
}

QQuickItem *ShellHarness::item(const QString &name) const
{
    return qobject_cast<QQuickItem *>(object(name));
}

bool ShellHarness::click(const QString &name)
{
    return click(item(name));
}

void ShellHarness::scrollIntoView(QQuickItem *target)
{
    // The nearest scrolling page moves just enough to show the whole item.
    for (QQuickItem *p = target->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        const QRectF r = target->mapRectToItem(p, QRectF(0, 0, target->width(), target->height()));
        const qreal y = p->property("contentY").toReal();
        const qreal maxY = std::max(0.0, p->property("contentHeight").toReal() - p->height());
        qreal wanted = y;
        if (r.top() < 0)
            wanted = y + r.top();
        else if (r.bottom() > p->height())
            wanted = y + r.bottom() - p->height();
        p->setProperty("contentY", std::clamp(wanted, 0.0, maxY));
        return;
    }
}

bool ShellHarness::click(QQuickItem *target)
{
    if (!target || !target->isVisible())
        return false;
    scrollIntoView(target);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}
