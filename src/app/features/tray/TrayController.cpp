/*
 * Turns the session's state into the tray icon's tooltip and menu, and menu choices back into
 * actions. Changes of the session, privacy mode, language, window shell and compact view lead to
 * updateToolTip() or updateMenu(), which derive everything afresh from the dependencies instead of
 * taking values from the signal. Both return at once when there is no tray. Tooltip changes are
 * also paced by a single-shot timer that calls updateToolTip() again, so the text that goes out
 * late is the one current by then.
 */
#include "features/tray/TrayController.h"

#include "core/Clock.h"
#include "core/MoneyFormat.h"
#include "i18n/LocaleProvider.h"
#include "platform/TrayIcon.h"
#include "session/AppProvider.h"
#include "session/SessionActions.h"
#include "session/UserSettings.h"
#include "ui/shell/CompactView.h"
#include "ui/shell/WindowCommands.h"

TrayController::TrayController(const Deps &deps, QObject *parent) : QObject(parent), m_deps(deps)
{
    m_pace.setSingleShot(true);
    connect(&m_pace, &QTimer::timeout, this, &TrayController::updateToolTip);
    if (m_deps.tray) {
        connect(m_deps.tray, &TrayIcon::menuTriggered, this, &TrayController::onMenu);
        connect(m_deps.tray, &TrayIcon::activated, this, [this] {
            if (m_deps.commands)
                m_deps.commands->showWindow();
        });
    }
    if (m_deps.app)
        connect(m_deps.app, &AppProvider::changed, this, &TrayController::updateToolTip);
    // The menu is laid out again only when a session starts or ends, not every beat.
    connect(m_deps.app, &AppProvider::changed, this, [this] {
        // Compares the session now with the one the menu was last built for. Going from idle to
        // working gives true against false and rebuilds; on the next beat both are true and
        // nothing happens. updateMenu() stores the new value, which is what ends the difference.
        if (!m_deps.app->isIdle() != m_menuRunning)
            updateMenu();
    });
    if (m_deps.settings)
        connect(m_deps.settings, &UserSettings::privacyModeChanged, this,
                &TrayController::updateToolTip);
    if (m_deps.locale) {
        connect(m_deps.locale, &LocaleProvider::changed, this, &TrayController::updateToolTip);
        connect(m_deps.locale, &LocaleProvider::changed, this, &TrayController::updateMenu);
    }
    if (m_deps.commands)
        connect(m_deps.commands, &WindowCommands::shellShownChanged, this,
                &TrayController::updateMenu);
    if (m_deps.compact)
        connect(m_deps.compact, &CompactView::shownChanged, this, &TrayController::updateMenu);
    // The signals above report only later changes, so the first menu and tooltip are set here.
    updateMenu();
    updateToolTip();
}

QString TrayController::text(const QString &key) const
{
    // Without a locale the key itself is the text, so labels are never empty for lack of a table.
    return m_deps.locale ? m_deps.locale->text(key) : key;
}

QString TrayController::toolTipBody(WorkStatus status, double earnings, bool privacy,
                                    const TextLookup &table, const CurrencyFormat &format)
{
    // In privacy mode the earnings are not formatted at all; only the currency's sign and the
    // fixed mask go into the text, so its length gives no hint of the amount.
    const QString amount =
        privacy ? format.symbol() + MoneyFormat::hidden() : format.money(earnings, 2);
    return amount + QStringLiteral(" · ") + HomeTexts::statusText(status, table);
}

void TrayController::updateToolTip()
{
    if (!m_deps.tray)
        return;
    const TextLookup t = [this](const QString &key) { return text(key); };
    QString body;
    // A load failure takes the place of amount and status, since figures shown then would look
    // like a real day's.
    if (m_deps.app && m_deps.app->loadFailure().failed()) {
        body = t(QStringLiteral("loadFailed"));
    } else {
        const double earnings =
            m_deps.app && m_deps.app->stats() ? m_deps.app->stats()->todayEarnings : 0.0;
        const WorkStatus status = m_deps.app ? m_deps.app->status() : WorkStatus::idle;
        const bool privacy = m_deps.settings && m_deps.settings->privacyMode();
        body =
            toolTipBody(status, earnings, privacy, t, LocaleProvider::moneyFormatIn(m_deps.locale));
    }
    // The text is back to what the tray already shows, for example after privacy mode was switched
    // on and off within a second. A waiting update has nothing left to bring, so the timer stops.
    if (body == m_shown) {
        m_pace.stop();
        return;
    }
    const qint64 nowMs = m_deps.clock ? m_deps.clock->bootMs() : 0;
    if (m_shownAtMs && m_deps.clock) {
        const qint64 since = nowMs - *m_shownAtMs;
        // With 1000 and 50 ms, a change 400 ms after the last tooltip waits 600 ms more, while one
        // after 960 ms goes out at once. A negative difference does not wait either. Without a
        // clock, or before the first tooltip, this check is skipped.
        if (since >= 0 && since < kToolTipPaceMs - kBeatJitterMs) {
            // A running timer is left alone: it already ends when the second is over, and the text
            // is derived again then, so later changes in between need no timer of their own.
            if (!m_pace.isActive())
                m_pace.start(int(kToolTipPaceMs - since));
            return;
        }
    }
    m_pace.stop();
    m_shown = body;
    m_shownAtMs = nowMs;
    m_deps.tray->setToolTip(toolTipTitle(), body);
}

void TrayController::updateMenu()
{
    if (!m_deps.tray)
        return;
    // Before the first configuration there is no day to act on.
    const bool ready = !m_deps.commands || m_deps.commands->shellShown();
    // Holds the session's state alone, without the shell's. If it took in "ready", a session
    // running while the shell is hidden would differ from it on each change and lay out the menu
    // every time.
    m_menuRunning = m_deps.app && !m_deps.app->isIdle();
    const bool running = ready && m_menuRunning;
    m_deps.tray->setMenu({
        {QString::fromLatin1(kFocusWork), text(QStringLiteral("focusWork")), ready, false},
        {QString::fromLatin1(kStartFishing), text(QStringLiteral("startFish")), ready, false},
        {QString::fromLatin1(kClockOut), text(QStringLiteral("earlyOffWork")), ready, false},
        {QString::fromLatin1(kCompactView),
         text(m_deps.compact ? m_deps.compact->toggleTextKey() : QStringLiteral("compactViewShow")),
         ready, true},
        {QString::fromLatin1(kShowWindow), text(QStringLiteral("trayShowWindow")), true, false},
        {QString::fromLatin1(kClockOutAndQuit), text(QStringLiteral("quitClockOut")), running,
         false},
        {QString::fromLatin1(kQuit), text(QStringLiteral("trayQuit")), true, true},
    });
}

void TrayController::onMenu(const QString &id)
{
    // An id whose target object is missing matches no later branch either and does nothing, as
    // does an unknown id.
    if (id == QLatin1String(kFocusWork))
        SessionActions::focusWork(m_deps.app, m_deps.analytics);
    else if (id == QLatin1String(kStartFishing))
        SessionActions::startFishing(m_deps.app, m_deps.analytics);
    else if (id == QLatin1String(kClockOut) && m_deps.commands)
        m_deps.commands->clockOut();
    else if (id == QLatin1String(kCompactView) && m_deps.compact)
        m_deps.compact->toggle();
    else if (id == QLatin1String(kShowWindow) && m_deps.commands)
        m_deps.commands->showWindow();
    else if (id == QLatin1String(kClockOutAndQuit) && m_deps.commands)
        m_deps.commands->clockOutAndQuit();
    else if (id == QLatin1String(kQuit) && m_deps.commands)
        m_deps.commands->quitFromTray();
}
