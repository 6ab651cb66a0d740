/*
 * Drives UserSettings against a real preferences file in a temporary folder, so the tests see both
 * the signals sent and the keys written. A test builds the store first, hands it to the settings,
 * calls load(), and only then attaches its signal spies, so that loading cannot be counted as a
 * change. The _data slots feed rows to the slots of the same name, which run once per row.
 * Analytics and notifications are recorders in the first test and null in the others.
 */
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Each setter changes, stores, reports and announces its property once per real change;
// the away setting reads and takes only the offered choices, the reminder days only weekdays.
class TestUserSettings : public QObject {
    Q_OBJECT

private slots:
    void settersEmitOnRealChangeOnly_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("event");
        QTest::newRow("privacy") << "privacyMode"
                                 << "privacy_toggle";
        QTest::newRow("notifications") << "notificationsEnabled"
                                       << "notifications_toggle";
    }

    // Works through the Qt property system by name, so one body serves both switches. The starting
    // value is read after loading rather than assumed, which keeps the test independent of the
    // defaults.
    void settersEmitOnRealChangeOnly()
    {
        QFETCH(QString, property);
        QFETCH(QString, event);
        QTemporaryDir dir;
        PreferenceStore prefs(dir.filePath("preferences.ini"));
        RecordingAnalytics analytics;
        RecordingNotifications notes;
        UserSettings settings({&prefs, &notes, &analytics});
        settings.load();
        const bool initial = settings.property(property.toLatin1()).toBool();
        // The string form of QSignalSpy wants what the SIGNAL() macro makes: a "2" before the
        // signature, for example "2privacyModeChanged()".
        const QByteArray signal = "2" + property.toLatin1() + "Changed()";
        QSignalSpy changed(&settings, signal.constData());
        const QString key =
            property == u"privacyMode" ? QStringLiteral("privacy_mode") : "notifications_enabled";

        settings.setProperty(property.toLatin1(), initial);
        QCOMPARE(changed.size(), 0);
        QVERIFY(analytics.events.isEmpty());
        // Setting the value already held must not write it either; the missing key also shows that
        // load() stores no default.
        QVERIFY(!prefs.contains(key));

        settings.setProperty(property.toLatin1(), !initial);
        // The repeat must add nothing, so the counts below stay at one.
        settings.setProperty(property.toLatin1(), !initial);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(analytics.names(), QStringList{event});
        QCOMPARE(prefs.getBool(key), !initial);
    }

    // The goal is stored and announced on a change; setting it again, changed or not,
    // lets it be reached again.
    void goal()
    {
        QTemporaryDir dir;
        PreferenceStore prefs(dir.filePath("preferences.ini"));
        UserSettings settings({&prefs, nullptr, nullptr});
        settings.load();
        QSignalSpy changed(&settings, &UserSettings::dailyGoalChanged);
        QSignalSpy set(&settings, &UserSettings::dailyGoalSet);
        settings.setDailyGoal(50.0);
        settings.setDailyGoal(50.0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(set.size(), 2);
        QCOMPARE(prefs.getDouble("daily_goal"), 50.0);
        // An empty optional clears the goal: the key is removed rather than set to zero, and that
        // counts as a second change.
        settings.setDailyGoal(std::nullopt);
        QCOMPARE(changed.size(), 2);
        QVERIFY(!prefs.contains("daily_goal"));
        QVERIFY(!settings.hasDailyGoal());
    }

    void awayMinutes_data()
    {
        QTest::addColumn<QVariant>("stored"); // in the preferences before loading; null: none
        QTest::addColumn<int>("loaded");
        QTest::newRow("none: ten minutes") << QVariant() << 10;
        QTest::newRow("off") << QVariant(0) << 0;
        QTest::newRow("a choice") << QVariant(30) << 30;
        // Edited by hand to something not offered: the default.
        QTest::newRow("not a choice") << QVariant(7) << 10;
        QTest::newRow("negative") << QVariant(-5) << 10;
        // This is 4294967301, whose low 32 bits are 5. The range has to be judged before the
        // number is narrowed to int, or it would be read as 5.
        QTest::newRow("beyond int") << QVariant(qint64(1) << 32 | 5) << 10;
    }

    // Only the offered choices are read or set.
    void awayMinutes()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, loaded);
        QTemporaryDir dir;
        PreferenceStore prefs(dir.filePath("preferences.ini"));
        // A null QVariant leaves the key out, while QVariant(0) is valid and gets stored, so
        // "none" and "off" stay different cases.
        if (stored.isValid())
            prefs.setInt(QStringLiteral("away_minutes"), stored.toLongLong());
        UserSettings settings({&prefs, nullptr, nullptr});
        settings.load();
        QCOMPARE(settings.awayMinutes(), loaded);
        QSignalSpy changed(&settings, &UserSettings::awayMinutesChanged);
        // 20 is not offered and is ignored. Had it been taken, setting the loaded value next would
        // be a change as well, and the spy would not be empty.
        settings.setAwayMinutes(20);
        settings.setAwayMinutes(loaded);
        QCOMPARE(changed.size(), 0);
        // Picks a choice that differs from the loaded one, so exactly one change is due.
        settings.setAwayMinutes(loaded == 60 ? 5 : 60);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(prefs.getInt(QStringLiteral("away_minutes")), loaded == 60 ? 5 : 60);
    }

    void reminders_data()
    {
        QTest::addColumn<QVariant>("stored"); // the days in the preferences; null: none
        QTest::addColumn<QList<int>>("loaded");
        QTest::newRow("none: Monday to Friday") << QVariant() << QList<int>{1, 2, 3, 4, 5};
        // An empty list that is stored means no days at all; it must not fall back to Monday to
        // Friday.
        QTest::newRow("no day chosen") << QVariant(QStringList()) << QList<int>();
        QTest::newRow("one day") << QVariant(QStringList{"6"}) << QList<int>{6};
        // "x" is no number, 9 and 0 lie outside 1 to 7, and the second 3 is a duplicate; what
        // remains is sorted to 3, 7.
        QTest::newRow("edited by hand")
            << QVariant(QStringList{"7", "x", "3", "3", "9", "0"}) << QList<int>{3, 7};
    }

    // The switches (off unless stored) and the days are stored and read back by the next
    // start; a change is announced once.
    void reminders()
    {
        QFETCH(QVariant, stored);
        QFETCH(QList<int>, loaded);
        QTemporaryDir dir;
        const QString path = dir.filePath("preferences.ini");
        {
            // The inner scope ends the first settings and store before the file is opened again,
            // so the values below come from the file and not from memory.
            PreferenceStore prefs(path);
            if (stored.isValid())
                prefs.setStringList(QStringLiteral("reminder_days"), stored.toStringList());
            UserSettings settings({&prefs, nullptr, nullptr});
            settings.load();
            QVERIFY(!settings.clockInReminder());
            QVERIFY(!settings.clockOutReminder());
            QCOMPARE(settings.reminderDays(), loaded);

            QSignalSpy in(&settings, &UserSettings::clockInReminderChanged);
            QSignalSpy out(&settings, &UserSettings::clockOutReminderChanged);
            QSignalSpy days(&settings, &UserSettings::reminderDaysChanged);
            settings.setClockInReminder(false);
            settings.setReminderDays(loaded);
            // Sizes are never negative, so a sum of zero means neither signal came.
            QCOMPARE(in.size() + days.size(), 0);
            QVERIFY(!prefs.contains(QStringLiteral("clock_in_reminder")));
            settings.setClockInReminder(true);
            settings.setClockInReminder(true);
            settings.setClockOutReminder(true);
            // Cleaned to {1, 7}: the 0 and the second 1 are dropped and the rest sorted. The next
            // call passes that same list, so it announces nothing.
            settings.setReminderDays({7, 1, 1, 0});
            settings.setReminderDays({1, 7});
            QCOMPARE(in.size(), 1);
            QCOMPARE(out.size(), 1);
            QCOMPARE(days.size(), 1);
        }
        PreferenceStore prefs(path);
        UserSettings reopened({&prefs, nullptr, nullptr});
        reopened.load();
        QVERIFY(reopened.clockInReminder());
        QVERIFY(reopened.clockOutReminder());
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(reopened.reminderDays(), (QList<int>{1, 7}));
        QVERIFY(reopened.isReminderDay(7));
        QVERIFY(!reopened.isReminderDay(2));
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_usersettings.moc"
