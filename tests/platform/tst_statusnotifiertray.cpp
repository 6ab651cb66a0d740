// The Linux tray icon against a watcher of the test's own on a private bus: when it counts as
// there, what a panel reads from it (properties, tooltip, menu) and what a panel's clicks do.
#include "platform/DBusMenu.h"
#include "platform/StatusNotifierTray.h"
#include "platform/StatusNotifierTypes.h"
#include "support/FakeNotificationServer.h"
#include "support/FakeStatusNotifierWatcher.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

// The last two values of an entry are whether it is enabled and whether a separator goes before
// it. On the bus the separator takes an id of its own, so these three entries become ids 1, 2, 3
// (the separator) and 4 (Quit).
const QList<TrayIcon::MenuItem> kMenu{
    {QStringLiteral("focusWork"), QStringLiteral("Focus work"), true, false},
    {QStringLiteral("clockOut"), QStringLiteral("Clock_out"), false, false},
    {QStringLiteral("quit"), QStringLiteral("Quit"), true, true},
};
} // namespace

// Hears the item's and the menu's signals as a panel does.
class PanelListener : public QObject {
    Q_OBJECT
public:
    // Number of NewToolTip signals heard; the signal carries no text.
    int toolTips = 0;
    // The revision from each LayoutUpdated, in order of arrival.
    QList<uint> layoutRevisions;
public slots:
    // QDBusConnection::connect finds these by their SLOT() signature, so they must stay slots and
    // a changed parameter list must be changed in the connect calls too.
    void onNewToolTip() { ++toolTips; }
    void onLayoutUpdated(uint revision, int) { layoutRevisions << revision; }
    // ItemsPropertiesUpdated: the ids and properties of each change.
    void onItemsPropertiesUpdated(const QDBusMessage &message)
    {
        // The list arrives still marshalled and has to be streamed out. The signal's second
        // argument, the removed properties, is not looked at.
        DBusMenuItemList items;
        message.arguments().at(0).value<QDBusArgument>() >> items;
        updates << items;
    }

public:
    // One list for each signal, so its size tells how many signals came and not how many items
    // changed.
    QList<DBusMenuItemList> updates;
};

class TestStatusNotifierTray : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noWatcherNoTray();
    void trayOnceAHostRegisters();
    void refusedRegistration();
    void watcherRestartRegistersAgain();
    void propertiesAndToolTip();
    void menuLayoutAndClicks();
    void menuInterface_data();
    void menuInterface();
    void menuBatchesAndUpdates();
    void clickOnTheIcon();
    void messageAsNotification();

private:
    // Looks up a connection that init() opened under this name and round; it opens none itself.
    QDBusConnection bus(const QString &name) const { return QDBusConnection(name + m_round); }
    // A call placed as a panel would, answered while the event loop runs.
    QDBusMessage call(const QString &service, const QString &path, const QString &interface,
                      const QString &method, const QVariantList &args = {});
    // Reads one property of the icon's object; an invalid value when the call fails.
    QVariant property(const QString &service, const QString &interface, const QString &name);
    // A watcher with or without a host, and a started tray; waits for its first answer.
    bool startTray(bool host);

    PrivateBus m_bus;
    // Suffix of this test's connection names, for example "panel1" in the first test and "panel2"
    // in the second.
    QString m_round;
    int m_rounds = 0;
    std::unique_ptr<FakeStatusNotifierWatcher> m_watcher;
    std::unique_ptr<StatusNotifierTray> m_tray;
};

void TestStatusNotifierTray::initTestCase()
{
    QVERIFY2(m_bus.start(), qPrintable(m_bus.error()));
    // Qt D-Bus can marshal structs of the program's own only once they are registered, so this
    // comes before any tray or call.
    registerStatusNotifierTypes();
}

// Fresh connections each time, so no late reply of one test reaches the next.
void TestStatusNotifierTray::init()
{
    m_round = QString::number(++m_rounds);
    // Three connections make the panel, the watcher and the tray separate peers on the bus, each
    // with its own unique name, although they share one process.
    for (const char *name : {"panel", "watcher", "tray"})
        QVERIFY(QDBusConnection::connectToBus(m_bus.address(), QLatin1String(name) + m_round)
                    .isConnected());
    // Made here but not yet on the bus: a test can still set how it answers, or leave it out
    // altogether.
    m_watcher = std::make_unique<FakeStatusNotifierWatcher>();
}

void TestStatusNotifierTray::cleanup()
{
    // The tray and the watcher go first, while the connections they were given are still open.
    m_tray.reset();
    m_watcher.reset();
    for (const char *name : {"panel", "watcher", "tray"})
        QDBusConnection::disconnectFromBus(QLatin1String(name) + m_round);
}

// The tray answers from this same thread, so a blocking call would hold up the very reply it waits
// for. The call is sent asynchronously and the event loop runs until it is finished.
QDBusMessage TestStatusNotifierTray::call(const QString &service, const QString &path,
                                          const QString &interface, const QString &method,
                                          const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    // The call gives up after 5 s and the wait after 6 s, so a missing answer turns into an error
    // reply before the wait ends.
    QDBusPendingCall pending = bus(QStringLiteral("panel")).asyncCall(message, 5000);
    (void)QTest::qWaitFor([&] { return pending.isFinished(); }, 6000);
    return pending.reply();
}

QVariant TestStatusNotifierTray::property(const QString &service, const QString &interface,
                                          const QString &name)
{
    const QDBusMessage reply = call(service, QStringLiteral("/StatusNotifierItem"),
                                    QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name});
    // An invalid value makes the caller's comparison fail, where unpacking an error reply would
    // have nothing to unpack.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    // Get wraps the value in a variant. Simple types come out ready to use; structs and lists of
    // them remain a QDBusArgument that the caller streams out.
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

// True means that the tray has finished its first check, not that there is an icon: callers still
// ask isAvailable(). Set host or refuseWith before the check begins, as the first answer depends
// on them.
bool TestStatusNotifierTray::startTray(bool host)
{
    m_watcher->host = host;
    if (!m_watcher->start(bus(QStringLiteral("watcher"))))
        return false;
    m_tray = std::make_unique<StatusNotifierTray>(bus(QStringLiteral("tray")));
    // The spy comes before start(), so that an early answer is not missed.
    QSignalSpy checked(m_tray.get(), &TrayIcon::checked);
    m_tray->start();
    return checked.wait(5000);
}

void TestStatusNotifierTray::noWatcherNoTray()
{
    m_tray = std::make_unique<StatusNotifierTray>(bus(QStringLiteral("tray")));
    QSignalSpy checked(m_tray.get(), &TrayIcon::checked);
    m_tray->start();
    // checked() arrives without a watcher too: it says that the question is settled, and
    // isAvailable() says how.
    QVERIFY(checked.wait(5000));
    QVERIFY(!m_tray->isAvailable());
    // Nothing is published for a tray that is not there.
    QVERIFY(!bus(QStringLiteral("panel")).interface()->isServiceRegistered(m_tray->serviceName()));
}

// A watcher without a panel is no tray; the panel's arrival is.
void TestStatusNotifierTray::trayOnceAHostRegisters()
{
    QVERIFY(startTray(false));
    QVERIFY(!m_tray->isAvailable());
    // Without a host the icon is not even offered to the watcher.
    QVERIFY(m_watcher->items.isEmpty());

    QSignalSpy available(m_tray.get(), &TrayIcon::availableChanged);
    m_watcher->setHostRegistered(true);
    QVERIFY(available.wait(5000));
    QVERIFY(m_tray->isAvailable());
    // Registered exactly once, under the tray's service name.
    QCOMPARE(m_watcher->items, QStringList{m_tray->serviceName()});
    QVERIFY(m_tray->serviceName().startsWith(QStringLiteral("org.kde.StatusNotifierItem-")));
    // The registration came over the connection the tray was given, not over some other one.
    QCOMPARE(m_watcher->senders, QStringList{bus(QStringLiteral("tray")).baseService()});

    // The watcher stays on the bus here; losing the host alone is enough to lose the tray.
    m_watcher->setHostRegistered(false);
    QVERIFY(available.wait(5000));
    QVERIFY(!m_tray->isAvailable());
}

void TestStatusNotifierTray::refusedRegistration()
{
    // Has to be set before startTray(), which puts the watcher on the bus and lets the tray
    // register.
    m_watcher->refuseWith = QStringLiteral("org.example.Refused");
    // Also a check: the test fails if this warning is never logged.
    QTest::ignoreMessage(QtWarningMsg,
                         "tray failed: the watcher refused the icon: refused by the test");
    // A refusal still ends the first check, so startTray() succeeds and only the availability is
    // false.
    QVERIFY(startTray(true));
    QVERIFY(!m_tray->isAvailable());
}

// A panel restart brings a new watcher: the icon goes to it again.
void TestStatusNotifierTray::watcherRestartRegistersAgain()
{
    QVERIFY(startTray(true));
    QVERIFY(m_tray->isAvailable());
    QSignalSpy available(m_tray.get(), &TrayIcon::availableChanged);

    m_watcher->stop();
    QVERIFY(available.wait(5000));
    QVERIFY(!m_tray->isAvailable());

    // Takes the place of the stopped watcher on the same connection. start() is not called on the
    // tray again: it has to notice the newcomer by itself.
    FakeStatusNotifierWatcher second;
    second.host = true;
    QVERIFY(second.start(bus(QStringLiteral("watcher"))));
    QVERIFY(available.wait(5000));
    QVERIFY(m_tray->isAvailable());
    // The service name is the same as before the restart.
    QCOMPARE(second.items, QStringList{m_tray->serviceName()});
}

void TestStatusNotifierTray::propertiesAndToolTip()
{
    QVERIFY(startTray(true));
    const QString item = m_tray->serviceName();
    QCOMPARE(property(item, kItemInterface, QStringLiteral("Id")).toString(),
             QStringLiteral("quillo"));
    QCOMPARE(property(item, kItemInterface, QStringLiteral("Category")).toString(),
             QStringLiteral("ApplicationStatus"));
    QCOMPARE(property(item, kItemInterface, QStringLiteral("Status")).toString(),
             QStringLiteral("Active"));
    QCOMPARE(property(item, kItemInterface, QStringLiteral("IconName")).toString(),
             QStringLiteral("com.tessaly.quillo"));
    QCOMPARE(property(item, kItemInterface, QStringLiteral("ItemIsMenu")).toBool(), false);
    // The panel learns from this property where the menu is; the menu tests call the same path.
    QCOMPARE(property(item, kItemInterface, QStringLiteral("Menu")).value<QDBusObjectPath>().path(),
             QStringLiteral("/MenuBar"));
    // The icon also travels as pixels, for panels without the installed icon theme.
    SniIconPixmapList pixmaps;
    // An array of structs, so it arrives marshalled and is streamed into the list.
    property(item, kItemInterface, QStringLiteral("IconPixmap")).value<QDBusArgument>() >> pixmaps;
    QVERIFY(!pixmaps.isEmpty());
    // Four bytes for each pixel with no padding: an icon of 22 by 22 needs 22 * 22 * 4 = 1936
    // bytes. The cast makes the product as wide as the size it is compared with.
    for (const SniIconPixmap &p : pixmaps)
        QCOMPARE(p.bytes.size(), qsizetype(p.width) * p.height * 4);

    PanelListener panel;
    QVERIFY(bus(QStringLiteral("panel"))
                .connect(item, QStringLiteral("/StatusNotifierItem"), kItemInterface,
                         QStringLiteral("NewToolTip"), &panel, SLOT(onNewToolTip())));
    m_tray->setToolTip(QStringLiteral("Quillo"), QStringLiteral("¥12.34 · 工作中"));
    QTRY_COMPARE(panel.toolTips, 1);
    // The signal only announces a change; the text is read back through the property, as a panel
    // does.
    SniToolTip tip;
    property(item, kItemInterface, QStringLiteral("ToolTip")).value<QDBusArgument>() >> tip;
    QCOMPARE(tip.title, QStringLiteral("Quillo"));
    QCOMPARE(tip.description, QStringLiteral("¥12.34 · 工作中"));
    QCOMPARE(tip.iconName, QStringLiteral("com.tessaly.quillo"));
    // The same text again is no change.
    m_tray->setToolTip(QStringLiteral("Quillo"), QStringLiteral("¥12.34 · 工作中"));
    // There is no signal to wait for when nothing should come, so a wrong one is given 50 ms to
    // arrive.
    QTest::qWait(50);
    QCOMPARE(panel.toolTips, 1);
}

void TestStatusNotifierTray::menuLayoutAndClicks()
{
    QVERIFY(startTray(true));
    const QString item = m_tray->serviceName();
    const QString menu = QStringLiteral("/MenuBar");
    PanelListener panel;
    // Connected before the menu is set, so that the first revision is heard as well.
    QVERIFY(bus(QStringLiteral("panel"))
                .connect(item, menu, kMenuInterface, QStringLiteral("LayoutUpdated"), &panel,
                         SLOT(onLayoutUpdated(uint, int))));
    m_tray->setMenu(kMenu);
    QTRY_COMPARE(panel.layoutRevisions.size(), 1);

    // Parent 0 is the root, depth -1 asks for all levels, and the empty list asks for all
    // properties.
    const QDBusMessage reply =
        call(item, menu, kMenuInterface, QStringLiteral("GetLayout"), {0, -1, QStringList()});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // The revision, then the root item: its id, its properties and its children, each child packed
    // in a variant.
    QCOMPARE(reply.signature(), QStringLiteral("u(ia{sv}av)"));
    // The layout carries the revision that was announced, which is how a panel knows that it has
    // the current one.
    QCOMPARE(reply.arguments().at(0).toUInt(), panel.layoutRevisions.first());
    DBusMenuLayoutItem root;
    reply.arguments().at(1).value<QDBusArgument>() >> root;
    QCOMPARE(root.id, 0);
    QCOMPARE(root.properties.value(QStringLiteral("children-display")).toString(),
             QStringLiteral("submenu"));
    QStringList shown;
    // Flattens the children to one text each, so that order, labels, separators and enabled states
    // are compared in one go.
    for (const DBusMenuLayoutItem &child : root.children) {
        const QVariantMap &p = child.properties;
        shown << (p.value(QStringLiteral("type")).toString() == u"separator"
                      ? QStringLiteral("---")
                      : p.value(QStringLiteral("label")).toString() +
                            (p.value(QStringLiteral("enabled")).toBool()
                                 ? QString()
                                 : QStringLiteral(" (off)")));
    }
    // The underscore is doubled because a single one marks the access key in a dbusmenu label. The
    // separator before Quit has become a child of its own.
    QCOMPARE(shown, (QStringList{"Focus work", "Clock__out (off)", "---", "Quit"}));

    // A click on an entry names it; a disabled entry and a separator do nothing.
    QSignalSpy triggered(m_tray.get(), &TrayIcon::menuTriggered);
    // The arguments of Event are the id, the kind of event, its data and a time stamp. The data
    // must be a D-Bus variant and the time unsigned to match the method's signature.
    const auto click = [&](int id) {
        return call(
            item, menu, kMenuInterface, QStringLiteral("Event"),
            {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u});
    };
    QCOMPARE(click(1).type(), QDBusMessage::ReplyMessage);
    // The reply may come back before the tray reports the click, so the count is waited for.
    QTRY_COMPARE(triggered.count(), 1);
    QCOMPARE(triggered.first().first().toString(), QStringLiteral("focusWork"));
    // Ids 2 (disabled) and 3 (separator) must stay silent, so three clicks raise the count only
    // from 1 to 2, with "quit" last.
    click(2);
    click(3);
    click(4);
    QTRY_COMPARE(triggered.count(), 2);
    QCOMPARE(triggered.last().first().toString(), QStringLiteral("quit"));
    QTest::qWait(50);
    QCOMPARE(triggered.count(), 2);

    // The same menu again changes no revision; a new text does.
    m_tray->setMenu(kMenu);
    QList<TrayIcon::MenuItem> chinese = kMenu;
    chinese.first().text = QStringLiteral("专注工作");
    m_tray->setMenu(chinese);
    // setMenu() was called twice since the first revision, but only the call with the new text may
    // add one.
    QTRY_COMPARE(panel.layoutRevisions.size(), 2);
    QVERIFY(panel.layoutRevisions.at(1) > panel.layoutRevisions.at(0));
    // The changed entry is still found under id 1: a new text does not give it a new id.
    const QDBusMessage label = call(item, menu, kMenuInterface, QStringLiteral("GetProperty"),
                                    {1, QStringLiteral("label")});
    QCOMPARE(label.arguments().value(0).value<QDBusVariant>().variant().toString(),
             QStringLiteral("专注工作"));

    // Panels that batch: unknown ids come back as errors.
    const QDBusMessage group = call(item, menu, kMenuInterface, QStringLiteral("AboutToShowGroup"),
                                    {QVariant::fromValue(QList<int>{0, 1, 42})});
    QCOMPARE(group.type(), QDBusMessage::ReplyMessage);
    QList<int> errors;
    // The second result lists the ids that are not in the menu. The root (0) and entry 1 exist, so
    // only 42 is in it, and the call as a whole still succeeds.
    group.arguments().at(1).value<QDBusArgument>() >> errors;
    QCOMPARE(errors, QList<int>{42});
}

void TestStatusNotifierTray::menuInterface_data()
{
    QTest::addColumn<QString>("member");
    // Each row looks for the opening tag that the member has in the introspection XML; the row is
    // named after the member.
    for (const char *method : {"GetLayout", "GetGroupProperties", "GetProperty", "Event",
                               "EventGroup", "AboutToShow", "AboutToShowGroup"})
        QTest::newRow(method) << QStringLiteral("<method name=\"%1\">").arg(QLatin1String(method));
    for (const char *signal :
         {"ItemsPropertiesUpdated", "LayoutUpdated", "ItemActivationRequested"})
        QTest::newRow(signal) << QStringLiteral("<signal name=\"%1\">").arg(QLatin1String(signal));
}

// Every method and signal of com.canonical.dbusmenu is on the bus, none left out.
void TestStatusNotifierTray::menuInterface()
{
    QFETCH(QString, member);
    QVERIFY(startTray(true));
    const QDBusMessage reply =
        call(m_tray->serviceName(), QStringLiteral("/MenuBar"),
             QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    const QString xml = reply.arguments().value(0).toString();
    // On a failure the whole XML is printed, which shows what is published instead.
    QVERIFY2(xml.contains(member), qPrintable(xml));
}

// Hosts that batch (libdbusmenu: EventGroup, GetGroupProperties), and a label or enabled state
// that changes: announced item by item as well as by a new layout revision.
void TestStatusNotifierTray::menuBatchesAndUpdates()
{
    QVERIFY(startTray(true));
    const QString item = m_tray->serviceName();
    const QString menu = QStringLiteral("/MenuBar");
    // Set before the listener connects, so this first layout is not among the signals counted
    // below.
    m_tray->setMenu(kMenu);
    PanelListener panel;
    QVERIFY(bus(QStringLiteral("panel"))
                .connect(item, menu, kMenuInterface, QStringLiteral("LayoutUpdated"), &panel,
                         SLOT(onLayoutUpdated(uint, int))));
    QVERIFY(bus(QStringLiteral("panel"))
                .connect(item, menu, kMenuInterface, QStringLiteral("ItemsPropertiesUpdated"),
                         &panel, SLOT(onItemsPropertiesUpdated(QDBusMessage))));

    QSignalSpy triggered(m_tray.get(), &TrayIcon::menuTriggered);
    // One event for a real entry and one for an id that the menu does not have.
    DBusMenuEventList events{{1, QStringLiteral("clicked"), QDBusVariant(QString()), 0},
                             {42, QStringLiteral("clicked"), QDBusVariant(QString()), 0}};
    const QDBusMessage group = call(item, menu, kMenuInterface, QStringLiteral("EventGroup"),
                                    {QVariant::fromValue(events)});
    QCOMPARE(group.type(), QDBusMessage::ReplyMessage);
    QList<int> errors;
    // Here the unknown ids are the first result; for AboutToShowGroup they are the second.
    group.arguments().at(0).value<QDBusArgument>() >> errors;
    QCOMPARE(errors, QList<int>{42});
    // The unknown id does not stop the batch: the click on entry 1 still goes through.
    QTRY_COMPARE(triggered.count(), 1);
    QCOMPARE(triggered.first().first().toString(), QStringLiteral("focusWork"));

    // Asks for two entries but only for their labels. Quit is id 4 because the separator before it
    // has taken 3.
    const QDBusMessage props =
        call(item, menu, kMenuInterface, QStringLiteral("GetGroupProperties"),
             {QVariant::fromValue(QList<int>{1, 4}), QStringList{QStringLiteral("label")}});
    QCOMPARE(props.type(), QDBusMessage::ReplyMessage);
    DBusMenuItemList read;
    props.arguments().at(0).value<QDBusArgument>() >> read;
    QCOMPARE(read.size(), 2);
    // The whole map is compared, so a property that was not asked for would fail the test.
    QCOMPARE(read.at(1).properties,
             (QVariantMap{{QStringLiteral("label"), QStringLiteral("Quit")}}));
    const QDBusMessage show = call(item, menu, kMenuInterface, QStringLiteral("AboutToShow"), {0});
    QCOMPARE(show.type(), QDBusMessage::ReplyMessage);
    // False tells the panel that the layout it has is still current and need not be fetched again
    // before showing.
    QCOMPARE(show.arguments().value(0).toBool(), false);

    // A new language and a status that enables clocking out: entries 1 and 2 change.
    QList<TrayIcon::MenuItem> changed = kMenu;
    changed[0].text = QStringLiteral("专注工作");
    changed[1].enabled = true;
    m_tray->setMenu(changed);
    // Both changes travel in one signal, next to one new layout revision.
    QTRY_COMPARE(panel.updates.size(), 1);
    QTRY_COMPARE(panel.layoutRevisions.size(), 1);
    const DBusMenuItemList &update = panel.updates.first();
    // Only the entries that changed are listed; the separator and Quit are left out.
    QCOMPARE(update.size(), 2);
    QCOMPARE(update.at(0).id, 1);
    QCOMPARE(update.at(0).properties.value(QStringLiteral("label")).toString(),
             QStringLiteral("专注工作"));
    QCOMPARE(update.at(1).id, 2);
    QCOMPARE(update.at(1).properties.value(QStringLiteral("enabled")).toBool(), true);

    // Another shape (an entry less) is a new layout only.
    changed.removeAt(1);
    m_tray->setMenu(changed);
    QTRY_COMPARE(panel.layoutRevisions.size(), 2);
    // Checked once the new layout has arrived: the count is still the 1 from the change before.
    QCOMPARE(panel.updates.size(), 1);
}

void TestStatusNotifierTray::clickOnTheIcon()
{
    QVERIFY(startTray(true));
    QSignalSpy activated(m_tray.get(), &TrayIcon::activated);
    // The two numbers are the position of the click, which a panel passes along; activated() is
    // only counted here.
    const QDBusMessage reply = call(m_tray->serviceName(), QStringLiteral("/StatusNotifierItem"),
                                    kItemInterface, QStringLiteral("Activate"), {10, 20});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QTRY_COMPARE(activated.count(), 1);
}

void TestStatusNotifierTray::messageAsNotification()
{
    FakeNotificationServer server;
    // Shares the watcher's connection, and is on the bus before the tray starts and sends its
    // message.
    QVERIFY(server.start(bus(QStringLiteral("watcher"))));
    QVERIFY(startTray(true));
    m_tray->showMessage(QStringLiteral("Quillo"), QStringLiteral("Still counting in the tray"));
    QTRY_COMPARE(server.calls.size(), 1);
    QCOMPARE(server.calls.first().summary, QStringLiteral("Quillo"));
    QCOMPARE(server.calls.first().body, QStringLiteral("Still counting in the tray"));
    // The same icon name as the tray's IconName property.
    QCOMPARE(server.calls.first().appIcon, QStringLiteral("com.tessaly.quillo"));
}

QTEST_GUILESS_MAIN(TestStatusNotifierTray)
#include "tst_statusnotifiertray.moc"
