/*
 * Catches a window's close event with an event filter and either lets it quit the program or hides
 * the window to the tray. Hiding needs a tray that is available and the user's setting; failing
 * either, quitRequested() goes out and the close proceeds. If the tray goes away while the window
 * is hidden, the window is shown again, or nothing would be left to open it from the tray.
 */
#include "ui/shell/WindowCloseHandler.h"

#include "core/Logging.h"
#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"
#include "platform/TrayIcon.h"
#include "session/UserSettings.h"
#include "storage/PreferenceKeys.h"
#include "storage/PreferenceStore.h"

#include <QEvent>
#include <QWindow>

WindowCloseHandler::WindowCloseHandler(QWindow *window, const Deps &deps, QObject *parent)
    : QObject(parent), m_window(window), m_deps(deps)
{
    if (m_window)
        m_window->installEventFilter(this);
    if (m_deps.tray)
        connect(m_deps.tray, &TrayIcon::availableChanged, this, &WindowCloseHandler::onTrayChanged);
}

WindowCloseHandler::~WindowCloseHandler()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

bool WindowCloseHandler::closesToTray() const
{
    // Asked at each close, so a changed setting counts from the next one.
    return m_deps.tray && m_deps.tray->isAvailable() && m_deps.settings &&
           m_deps.settings->closeToTray();
}

bool WindowCloseHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    if (!closesToTray()) {
        // The window closes as usual; the program ends with it, even while the compact
        // view is still open.
        emit quitRequested();
        return false;
    }
    // Ignoring the event marks the close as refused, and returning true below keeps it from
    // reaching the window.
    event->ignore();
    m_window->hide();
    qCDebug(lcUi) << "Window closed to the tray";
    // An absent flag reads as not told yet. Without prefs, which could not remember it, no notice
    // is shown.
    if (m_deps.prefs && !m_deps.prefs->getBool(PreferenceKeys::closeToTrayTold).value_or(false)) {
        const TextTable &table = m_deps.locale ? m_deps.locale->table() : TextTable::english();
        m_deps.tray->showMessage(QStringLiteral("Quillo"),
                                 table.text(QStringLiteral("closeToTrayNotice")));
        m_deps.prefs->setBool(PreferenceKeys::closeToTrayTold, true);
    }
    return true;
}

void WindowCloseHandler::onTrayChanged()
{
    // The tray is not tested for null, since this slot is connected only when there is one.
    if (m_window && !m_deps.tray->isAvailable() && !m_window->isVisible()) {
        qCDebug(lcUi) << "The tray went away: showing the window";
        m_window->show();
    }
}
