#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Each setter changes, stores, reports and announces its property once per real change.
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
        const QByteArray signal = "2" + property.toLatin1() + "Changed()";
        QSignalSpy changed(&settings, signal.constData());
        const QString key =
            property == u"privacyMode" ? QStringLiteral("privacy_mode") : "notifications_enabled";

        settings.setProperty(property.toLatin1(), initial);
        QCOMPARE(changed.size(), 0);
        QVERIFY(analytics.events.isEmpty());
        QVERIFY(!prefs.contains(key));

        settings.setProperty(property.toLatin1(), !initial);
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
        settings.setDailyGoal(std::nullopt);
        QCOMPARE(changed.size(), 2);
        QVERIFY(!prefs.contains("daily_goal"));
        QVERIFY(!settings.hasDailyGoal());
    }
};

QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_usersettings.moc"
