// What a screen reader hears on the real screens: the tab bar is named, rows that do nothing
// are no buttons, a name does not change with the figures, badges say whether they are
// locked, the dialogs are named by their titles, and the time wheel's drums are spin boxes
// named by what they set.
#include "i18n/TextTable.h"
#include "platform/AccessibilityState.h"
#include "root/QmlSingletons.h"
#include "session/AppProvider.h"
#include "storage/PreferenceStore.h"
#include "support/ShellHarness.h"
#include "ui/shell/Navigator.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {
// Gives null for a null object. The interface belongs to Qt's accessibility cache, so callers must
// not delete it.
QAccessibleInterface *iface(QObject *object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// Every (role, name) a reader reaches from the window down.
void collect(QAccessibleInterface *node, QList<QPair<QAccessible::Role, QString>> &out,
             int depth = 0)
{
    // The depth limit ends the recursion even if the tree is unexpectedly deep or loops back on
    // itself; a null child is skipped the same way.
    if (!node || depth > 60)
        return;
    out.append({node->role(), node->text(QAccessible::Name)});
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out, depth + 1);
}
} // namespace

// Qt Test runs initTestCase first, then each test once per row of its _data slot. Every row builds
// its own ShellHarness, so preferences, clock and open dialogs do not carry over.
class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void home_data();
    void home();
    void timeWheel_data();
    void timeWheel();
};

void TestAccessibleNames::initTestCase()
{
    (void)AccessibilityState::instance();
    // Switched on by hand, so the tests do not depend on a screen reader running on the machine.
    QAccessible::setActive(true);
}

void TestAccessibleNames::home_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("zh") << QStringLiteral("zh");
}

void TestAccessibleNames::home()
{
    QFETCH(QString, language);
    // Expected texts come from the table of the row's language; anything but "zh" falls to
    // English.
    const TextTable &table = language == u"zh" ? TextTable::chinese() : TextTable::english();
    ShellHarness h(language);
    // Preferences are written before load() so that the screens start from them. With isConfigDone
    // set the home screen comes up, whereas timeWheel() leaves it unset and lands on the
    // configuration page.
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.preferences().setString(QStringLiteral("language"), language);
    h.preferences().setDouble(QStringLiteral("daily_goal"), 500.0);
    QVERIFY(h.load() && h.waitUntilReady());
    QTRY_VERIFY(h.item(QStringLiteral("goalRow")));

    QAccessibleInterface *bar = iface(h.item(QStringLiteral("navBar")));
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::PageTabList);
    QCOMPARE(bar->text(QAccessible::Name), table.text(QStringLiteral("tabBar")));

    // The goal row keeps its name while the money grows; the figures are its description.
    QAccessibleInterface *goal = iface(h.item(QStringLiteral("goalRow")));
    QCOMPARE(goal->text(QAccessible::Name), table.text(QStringLiteral("setGoal")));
    h.app().appProvider()->startWork();
    for (int i = 0; i < 3; ++i) {
        // The clock moves before the ticker fires, so each beat finds one more second worked.
        h.clock.advance(1);
        h.ticker.fire();
    }
    // Polled, because the description may follow the row's visible text with a delay.
    QTRY_COMPARE(goal->text(QAccessible::Description),
                 h.item(QStringLiteral("goalRow"))->property("text").toString());
    QCOMPARE(goal->text(QAccessible::Name), table.text(QStringLiteral("setGoal")));

    // The clock-out dialog is named by its title.
    QTest::keyClick(h.window(), Qt::Key_E, Qt::ControlModifier);
    // Looked up once, right after the key press; only its "opened" state is polled, so the object
    // has to exist by now.
    QObject *settlement = h.object(QStringLiteral("settlementDialog"));
    QTRY_VERIFY(settlement && settlement->property("opened").toBool());
    auto *content = settlement->property("contentItem").value<QQuickItem *>();
    // A Qt Quick popup is not an item itself. The item that carries its role and name is the
    // parent of its contentItem.
    QAccessibleInterface *dialog = iface(content->parentItem());
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), settlement->property("title").toString());
    // Without this, an empty title and an empty name would compare equal and pass.
    QVERIFY(!dialog->text(QAccessible::Name).isEmpty());
    // Closed without confirming: the work started above has to go on, since the away question and
    // the isWorking() check below rely on it.
    QMetaObject::invokeMethod(settlement, "close");
    QTRY_VERIFY(!settlement->property("visible").toBool());

    // So is the question after an absence; its answers are named by their texts.
    // Beats as a hidden window gives them (every 15 s): a longer gap is a sleep.
    for (int i = 0; i < 40; ++i) {
        h.clock.advance(15);
        h.ticker.fire();
    }
    // The beats above moved the clock 40 × 15 = 600 s, the same span as these 600'000 ms of
    // idleness.
    h.idle.goIdle(600'000);
    h.idle.comeBack();
    QObject *away = h.object(QStringLiteral("awayDialog"));
    QTRY_VERIFY(away && away->property("opened").toBool());
    QAccessibleInterface *awayDialog =
        iface(away->property("contentItem").value<QQuickItem *>()->parentItem());
    QCOMPARE(awayDialog->role(), QAccessible::Dialog);
    QCOMPARE(awayDialog->text(QAccessible::Name), table.text(QStringLiteral("awayTitle")));
    // Each pair holds a button's object name and the key of the text it must be named by.
    for (const auto &[button, key] :
         {std::pair{"awayKeepButton", "awayKeep"}, std::pair{"awaySlackingButton", "awaySlacking"},
          std::pair{"awayClockOutButton", "awayClockOut"}}) {
        QAccessibleInterface *answer = iface(h.item(QLatin1String(button)));
        QCOMPARE(answer->role(), QAccessible::Button);
        QCOMPARE(answer->text(QAccessible::Name), table.text(QLatin1String(key)));
    }
    QTest::keyClick(h.window(), Qt::Key_Escape);
    QTRY_VERIFY(!away->property("visible").toBool());
    // Escape dismisses the question without clocking out.
    QVERIFY(h.app().appProvider()->isWorking());

    // No button is named after a row that does nothing.
    QList<QPair<QAccessible::Role, QString>> nodes;
    collect(iface(h.window()), nodes);
    // A nearly empty tree would let the loops below pass without checking anything.
    QVERIFY(nodes.size() > 10);
    for (const char *key : {"fishEquivalent", "weeklyEarnings"}) {
        for (const auto &[role, name] : nodes) {
            // Matched by prefix, since a name may go on after the label.
            if (name.startsWith(table.text(QLatin1String(key))))
                QVERIFY2(role != QAccessible::Button, qPrintable(name));
        }
    }

    // Badges: the description says locked or unlocked.
    QmlSingletons::published().navigator->push(Pages::AchievementsPage);
    // The page is built after the push, so wait for one known badge before reading the others.
    QTRY_VERIFY(h.item(QStringLiteral("badge_first_use")));
    // The page is named by its title.
    const QString title = h.item(QStringLiteral("achievementsTitle"))->property("text").toString();
    QVERIFY(!title.isEmpty());
    QCOMPARE(iface(h.item(QStringLiteral("achievementsPage")))->text(QAccessible::Name), title);
    int badges = 0;
    // Breadth-first walk over the visual tree: the list grows while it is read. An index is used
    // because appending can reallocate the list and would invalidate iterators.
    QList<QQuickItem *> items{h.window()->contentItem()};
    for (int i = 0; i < items.size(); ++i)
        items << items.at(i)->childItems();
    for (QQuickItem *object : items) {
        if (!object->objectName().startsWith(QStringLiteral("badge_")))
            continue;
        ++badges;
        const QString description = iface(object)->text(QAccessible::Description);
        // The state has to come last in the description, whatever text stands before it.
        QVERIFY2(description.endsWith(table.text(QStringLiteral("badgeLocked"))) ||
                     description.endsWith(table.text(QStringLiteral("badgeUnlocked"))),
                 qPrintable(description));
    }
    // Guards against a walk that met no badge and so compared nothing.
    QVERIFY(badges > 0);
}

void TestAccessibleNames::timeWheel_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    // The expected names are written out here instead of being read from TextTable as in home(),
    // so a changed translation fails the test.
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Hour")
                        << QStringLiteral("Minute");
    QTest::newRow("zh") << QStringLiteral("zh") << QStringLiteral("小时") << QStringLiteral("分钟");
}

void TestAccessibleNames::timeWheel()
{
    QFETCH(QString, language);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    ShellHarness h(language);
    h.preferences().setString(QStringLiteral("language"), language);
    QVERIFY(h.load() && h.waitUntilReady());
    QTRY_VERIFY(h.item(QStringLiteral("startTimeField")));
    // The start time's wheel.
    QVERIFY(QMetaObject::invokeMethod(h.object(QStringLiteral("configPage")), "pickTime",
                                      Q_ARG(bool, false)));
    QTRY_VERIFY(h.item(QStringLiteral("hourWheel")));
    // Hour and minute are split at the colon: "09:30" would give 9 for the first drum and 30 for
    // the second.
    const QString start = h.item(QStringLiteral("startTimeField"))->property("text").toString();
    const QList<QPair<QString, QString>> drums{{QStringLiteral("hour"), hour},
                                               {QStringLiteral("minute"), minute}};
    // The index also picks the part of the time text, so the hour must stay first in drums.
    for (int i = 0; i < drums.size(); ++i) {
        QQuickItem *wheel = h.item(drums.at(i).first + QStringLiteral("Wheel"));
        // The wheel may need a moment to settle on its start value. Index and value are the same
        // number here, so hour 9 is expected at index 9.
        QTRY_COMPARE(wheel->property("currentIndex").toInt(), start.split(u':').at(i).toInt());
        // Two items per unit: "hourWheel" holds the current index, "hourDrum" is what the reader
        // meets.
        QAccessibleInterface *a = iface(h.item(drums.at(i).first + QStringLiteral("Drum")));
        QCOMPARE(a->role(), QAccessible::SpinBox);
        QCOMPARE(a->text(QAccessible::Name), drums.at(i).second);
        // Checked first because the next line dereferences it.
        QVERIFY(a->valueInterface());
        QCOMPARE(a->valueInterface()->currentValue().toInt(), start.split(u':').at(i).toInt());
    }
}

// Needs a GUI application, as the harness opens real windows.
QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
