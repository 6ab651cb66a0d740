// The alarm screen: two switches that start off on every visit and show a tip when turned on.
#include "i18n/LocaleProvider.h"
#include "storage/PreferenceStore.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace PageProbe;

namespace {
bool isOn(ShellHarness &h, const QString &entry)
{
    return h.object(entry + QStringLiteral("Switch"))->property("checked").toBool();
}
} // namespace

class TestAlarmSettingsPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void switchOnShowsTheTip_data();
    void switchOnShowsTheTip();
    void switchesStartOffOnEveryVisit();
    void followsTheLanguage();

private:
    static bool openShell(ShellHarness &h, const QString &language);
    static bool openAlarms(ShellHarness &h);
    QTemporaryDir m_runtimeDir;
};

void TestAlarmSettingsPage::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestAlarmSettingsPage::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

bool TestAlarmSettingsPage::openShell(ShellHarness &h, const QString &language)
{
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.preferences().setString(QStringLiteral("language"), language);
    return h.load() && h.waitUntilReady() && h.click(QStringLiteral("navItem_settings")) &&
           QTest::qWaitFor([&] { return h.item(QStringLiteral("alarmEntry")) != nullptr; });
}

bool TestAlarmSettingsPage::openAlarms(ShellHarness &h)
{
    if (!h.click(QStringLiteral("alarmEntry")))
        return false;
    QObject *stack = h.object(QStringLiteral("rootStack"));
    return QTest::qWaitFor([&] {
        return h.item(QStringLiteral("alarmSettingsPage")) && !stack->property("busy").toBool();
    });
}

void TestAlarmSettingsPage::switchOnShowsTheTip_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");

    QTest::newRow("zh clock-in") << "zh"
                                 << "clockInEntry" << QStringLiteral("温馨提示")
                                 << QStringLiteral("上班前5分钟打卡提醒") << QStringLiteral("确定");
    QTest::newRow("en clock-in") << "en"
                                 << "clockInEntry"
                                 << "Kind Reminder"
                                 << "Clock-in Reminder 5 min before work"
                                 << "OK";
    QTest::newRow("en clock-out") << "en"
                                  << "clockOutEntry"
                                  << "Kind Reminder"
                                  << "Clock-out Reminder"
                                  << "OK";
}

void TestAlarmSettingsPage::switchOnShowsTheTip()
{
    QFETCH(QString, language);
    QFETCH(QString, entry);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, button);

    ShellHarness h;
    QVERIFY(openShell(h, language));
    QVERIFY(openAlarms(h));
    QVERIFY(!isOn(h, entry));
    const QStringList alertsBefore = h.notifications.calls;

    QVERIFY(h.click(entry + QStringLiteral("Switch")));
    QVERIFY(isOn(h, entry));
    QObject *tip = h.object(QStringLiteral("alarmTip"));
    QTRY_VERIFY(isOpen(tip));
    QCOMPARE(tip->property("title").toString(), title);
    QCOMPARE(textOf(h.object(QStringLiteral("alarmTipText"))), text);
    QCOMPARE(textOf(h.object(QStringLiteral("alarmTipButton"))), button);
    QVERIFY(h.click(QStringLiteral("alarmTipButton")));
    QTRY_VERIFY(isClosed(tip));

    // Off again (by the row this time): no tip.
    QVERIFY(h.click(entry));
    QVERIFY(!isOn(h, entry));
    QVERIFY(isClosed(tip)); // a tip would open at once
    // Nothing is scheduled.
    QCOMPARE(h.notifications.calls, alertsBefore);
}

void TestAlarmSettingsPage::switchesStartOffOnEveryVisit()
{
    ShellHarness h;
    QVERIFY(openShell(h, QStringLiteral("en")));
    QVERIFY(openAlarms(h));
    for (const QString &entry : {QStringLiteral("clockInEntry"), QStringLiteral("clockOutEntry")}) {
        QVERIFY(h.click(entry));
        QObject *tip = h.object(QStringLiteral("alarmTip"));
        QTRY_VERIFY(isOpen(tip));
        QVERIFY(h.click(QStringLiteral("alarmTipButton")));
        QTRY_VERIFY(isClosed(tip));
        QVERIFY(isOn(h, entry));
    }

    QVERIFY(h.click(QStringLiteral("alarmBack")));
    QTRY_VERIFY(!h.item(QStringLiteral("alarmSettingsPage")));
    QVERIFY(openAlarms(h));
    QVERIFY(!isOn(h, QStringLiteral("clockInEntry")));
    QVERIFY(!isOn(h, QStringLiteral("clockOutEntry")));
}

void TestAlarmSettingsPage::followsTheLanguage()
{
    ShellHarness h;
    QVERIFY(openShell(h, QStringLiteral("en")));
    QVERIFY(openAlarms(h));
    QCOMPARE(textOf(h.object(QStringLiteral("clockOutEntry"))),
             QStringLiteral("Clock-out Reminder"));
    h.app().localeProvider()->setLocale(QStringLiteral("zh"));
    QCOMPARE(textOf(h.object(QStringLiteral("clockOutEntry"))), QStringLiteral("下班打卡提醒"));
    QCOMPARE(textOf(h.object(QStringLiteral("clockInEntry"))),
             QStringLiteral("上班前5分钟打卡提醒"));
}

QTEST_MAIN(TestAlarmSettingsPage)
#include "tst_alarmsettingspage.moc"
