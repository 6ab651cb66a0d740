// Closing the main window: into the tray (with a tray and the setting on; told once), or the
// end of the program; and a hidden window coming back when the tray goes away.
#include "i18n/LocaleProvider.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "support/RecordingTray.h"
#include "ui/shell/WindowCloseHandler.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

class TestWindowCloseHandler : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void close_data();
    void close();
    void toldOnlyOnce();
    void windowComesBackWithoutATray();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<LocaleProvider> m_locale;
    std::unique_ptr<UserSettings> m_settings;
    std::unique_ptr<RecordingTray> m_tray;
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<WindowCloseHandler> m_handler;
};

void TestWindowCloseHandler::init()
{
    // As the program does: the end comes from the handler, not from the last window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_dir = std::make_unique<QTemporaryDir>();
    m_prefs = std::make_unique<PreferenceStore>(m_dir->filePath(QStringLiteral("p.ini")));
    m_locale = std::make_unique<LocaleProvider>(m_prefs.get(), QStringLiteral("zh"));
    m_settings =
        std::make_unique<UserSettings>(UserSettings::Deps{m_prefs.get(), nullptr, nullptr});
    m_settings->load();
    m_tray = std::make_unique<RecordingTray>();
    m_window = std::make_unique<QWindow>();
    m_window->resize(200, 100);
    m_handler = std::make_unique<WindowCloseHandler>(
        m_window.get(),
        WindowCloseHandler::Deps{m_tray.get(), m_settings.get(), m_prefs.get(), m_locale.get()});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestWindowCloseHandler::cleanup()
{
    m_handler.reset();
    m_window.reset();
    m_tray.reset();
    m_settings.reset();
    m_locale.reset();
    m_prefs.reset();
    m_dir.reset();
}

void TestWindowCloseHandler::close_data()
{
    QTest::addColumn<bool>("trayThere");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("toTray");
    QTest::newRow("tray, on (the default)") << true << true << true;
    QTest::newRow("tray, off") << true << false << false;
    QTest::newRow("no tray, on") << false << true << false;
    QTest::newRow("no tray, off") << false << false << false;
}

void TestWindowCloseHandler::close()
{
    QFETCH(bool, trayThere);
    QFETCH(bool, setting);
    QFETCH(bool, toTray);
    QVERIFY(m_settings->closeToTray()); // on unless switched off
    m_tray->setAvailable(trayThere);
    m_settings->setCloseToTray(setting);
    QCOMPARE(m_handler->closesToTray(), toTray);
    QSignalSpy quit(m_handler.get(), &WindowCloseHandler::quitRequested);

    QCOMPARE(m_window->close(), !toTray);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(quit.count(), toTray ? 0 : 1);
    QCOMPARE(m_tray->messages.size(), toTray ? 1 : 0);
}

// The first close into the tray says so (by the tray: the window is gone); later ones, even
// after a restart, do not.
void TestWindowCloseHandler::toldOnlyOnce()
{
    m_tray->setAvailable(true);
    QVERIFY(!m_window->close());
    QCOMPARE(m_tray->messages.size(), 1);
    QCOMPARE(m_tray->messages.first().first, QStringLiteral("Quillo"));
    QCOMPARE(m_tray->messages.first().second,
             QStringLiteral("Quillo 仍在托盘中计时。要退出，请在托盘菜单中选择“退出”。"));
    m_window->show();
    QVERIFY(!m_window->close());
    QCOMPARE(m_tray->messages.size(), 1);

    PreferenceStore reopened(m_dir->filePath(QStringLiteral("p.ini")));
    QCOMPARE(reopened.getBool(QStringLiteral("close_to_tray_told")), std::optional<bool>(true));
}

// Hidden in the tray, and the panel goes away: the window is shown, never out of reach.
void TestWindowCloseHandler::windowComesBackWithoutATray()
{
    m_tray->setAvailable(true);
    QVERIFY(!m_window->close());
    QVERIFY(!m_window->isVisible());
    m_tray->setAvailable(false);
    QVERIFY(m_window->isVisible());
    // A window shown anyway stays as it is.
    m_tray->setAvailable(true);
    m_tray->setAvailable(false);
    QVERIFY(m_window->isVisible());
}

QTEST_MAIN(TestWindowCloseHandler)
#include "tst_windowclosehandler.moc"
