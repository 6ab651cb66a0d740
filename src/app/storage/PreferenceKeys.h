#pragma once

#include <QString>

// Every key of the preference store, in one place.
namespace PreferenceKeys {
inline const QString isConfigDone = QStringLiteral("isConfigDone");
inline const QString language = QStringLiteral("language");
// The ISO code of the currency amounts are shown in ("CNY" when absent).
inline const QString currency = QStringLiteral("currency");
inline const QString dailyGoal = QStringLiteral("daily_goal");
inline const QString privacyMode = QStringLiteral("privacy_mode");
inline const QString notificationsEnabled = QStringLiteral("notifications_enabled");
inline const QString streakLastDate = QStringLiteral("streak_last_date");
inline const QString streakCount = QStringLiteral("streak_count");
inline const QString achievementsUnlocked = QStringLiteral("achievements_unlocked");
inline const QString anonUserId = QStringLiteral("anon_user_id");
// Desktop: the tray, the compact view's place.
inline const QString closeToTray = QStringLiteral("close_to_tray");
inline const QString closeToTrayTold = QStringLiteral("close_to_tray_told");
inline const QString compactViewX = QStringLiteral("compact_view_x");
inline const QString compactViewY = QStringLiteral("compact_view_y");
// Minutes without input after which the user counts as away; 0 turns it off.
inline const QString awayMinutes = QStringLiteral("away_minutes");
// The day whose forgotten clock-out waits for an answer ("yyyy-MM-dd").
// The tray's Quit has once asked what quitting does to a running day.
inline const QString quitQuestionSeen = QStringLiteral("quit_question_seen");
inline const QString forgottenClockOutDay = QStringLiteral("forgotten_clock_out_day");
// The alarm screen's reminders, and the days they ring on (ISO numbers, 1 = Monday).
inline const QString clockInReminder = QStringLiteral("clock_in_reminder");
inline const QString clockOutReminder = QStringLiteral("clock_out_reminder");
inline const QString reminderDays = QStringLiteral("reminder_days");
} // namespace PreferenceKeys
