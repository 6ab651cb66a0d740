#pragma once

#include "features/home/HomeTexts.h"
#include "session/WorkStatus.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

class AnalyticsService;
class AppProvider;
class Clock;
class CompactView;
class LocaleProvider;
class TrayIcon;
class UserSettings;
class WindowCommands;

// The tray icon's content and actions. The tooltip shows today's amount and the status,
// changed at most once a second; in privacy mode the amount stays "¥......" (the currency's sign).
// The menu's activity entries run the same actions as the home screen's buttons; clocking out opens
// the settlement dialog in the window. A click on the icon shows the window.
class TrayController : public QObject {
    Q_OBJECT
public:
    struct Deps {
        TrayIcon *tray = nullptr;
        AppProvider *app = nullptr;
        UserSettings *settings = nullptr;
        LocaleProvider *locale = nullptr;
        AnalyticsService *analytics = nullptr;
        WindowCommands *commands = nullptr;
        CompactView *compact = nullptr;
        Clock *clock = nullptr; // paces the tooltip
    };

    // The menu entries' ids.
    static constexpr const char *kFocusWork = "focusWork";
    static constexpr const char *kStartFishing = "startFishing";
    static constexpr const char *kClockOut = "clockOut";
    static constexpr const char *kCompactView = "compactView";
    static constexpr const char *kShowWindow = "showWindow";
    static constexpr const char *kClockOutAndQuit = "clock-out-quit";
    static constexpr const char *kQuit = "quit";
    static constexpr qint64 kToolTipPaceMs = 1000;
    // How early a second's beat may come against the last tooltip and still go out at once:
    // the timer's own lateness varies, and holding such a change back would wake the program
    // a second time in that second.
    static constexpr qint64 kBeatJitterMs = 50;

    explicit TrayController(const Deps &deps, QObject *parent = nullptr);

    // "¥123.46 · Working"; "¥...... · Working" in privacy mode (in format's currency).
    [[nodiscard]] static QString toolTipBody(WorkStatus status, double earnings, bool privacy,
                                             const TextLookup &table,
                                             const CurrencyFormat &format = {});
    [[nodiscard]] QString toolTipTitle() const { return QStringLiteral("Quillo"); }
    // The tooltip shown last.
    [[nodiscard]] QString shownToolTip() const { return m_shown; }
    // The held back tooltip, when one waits for its second to come.
    [[nodiscard]] bool toolTipPending() const { return m_pace.isActive(); }

public slots:
    // Derives the tooltip and hands it to the tray, unless one went out less than a second
    // ago: then it follows when that second is over (the pacing timer calls this again).
    void updateToolTip();
    void updateMenu();

private:
    void onMenu(const QString &id);
    [[nodiscard]] QString text(const QString &key) const;

    Deps m_deps;
    QString m_shown;
    std::optional<qint64> m_shownAtMs;
    QTimer m_pace;
    bool m_menuRunning = false; // the menu offers clocking out and quitting
};
