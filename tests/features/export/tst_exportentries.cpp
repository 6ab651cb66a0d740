// The export's two ways in: the work records screen exports every day, a month's summary
// exports that month; each names itself, proposes its file and tells where it wrote.
#include "core/MoneyFormat.h"
#include "features/export/CsvExportModel.h"
#include "root/QmlSingletons.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/SnackBar.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace PageProbe;

using namespace std::chrono_literals;

namespace {
// Drives the export through the app's real screens. Each test fills the ledger and marks the setup
// as done before the shell loads, then opens the records screen and, where needed, a month's
// summary. It takes the CsvExportModel from the export button's "model" property, or works the
// button and its dialogs, and checks the written file by its lines. The tests cover the two
// scopes, privacy mode, a running session, the question before replacing a file, and a plain mouse
// click.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    // An unreadable file gives no lines, so a check on the number of lines fails instead of the
    // test stopping here.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The file is opened without text mode, so CR LF arrives unchanged. Skipping empty parts drops
    // the one after the last line ending, and a header with three days counts as four lines.
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}
} // namespace

class TestExportEntries : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void recordsAndSummary();
    void liveFiguresMidInterval();
    void saveDialog_data();
    void saveDialog();
    void clickAsAUser_data();
    void clickAsAUser();

private:
    // Lives as long as the test object, so the runtime directory outlasts each harness the tests
    // start.
    QTemporaryDir m_runtimeDir;
};

void TestExportEntries::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    // A runtime directory must belong to its owner alone. Qt warns about other permissions, and
    // init() turns warnings into failures.
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestExportEntries::init()
{
    // QTest keeps this setting for the current test function only, so it is made anew before each
    // one. The pattern matches any text, which makes every warning a failure unless a test
    // announces it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestExportEntries::recordsAndSummary()
{
    ShellHarness h;
    {
        // The block closes this storage before the shell loads and opens the ledger itself.
        StorageService storage(h.dataDir() + QStringLiteral("/quillo.db"));
        storage.init();
        for (const QDate &day : {QDate(2024, 12, 30), QDate(2024, 12, 31), QDate(2025, 1, 2)})
            storage.saveDailyRecord(QDateTime(day, QTime(12, 0)), 8h, 1h, 400.0);
    }
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    QVERIFY(h.load() && h.waitUntilReady());
    QTemporaryDir documents;
    SnackBar *snack = h.app().snackBar();

    QmlSingletons::published().navigator->push(Pages::WorkRecordsPage);
    // Slid in, the months read.
    QTRY_VERIFY(h.item(QStringLiteral("workRecordsPage")) &&
                h.item(QStringLiteral("workRecordsPage"))->x() == 0 &&
                h.item(QStringLiteral("monthRow_2024-12")));
    QQuickItem *button = h.item(QStringLiteral("recordsExport"));
    QCOMPARE(accessibleName(button), QStringLiteral("Export CSV"));
    // The cast gives null if the button holds another kind of object, which the check below
    // catches before the model is used.
    auto *all = qobject_cast<CsvExportModel *>(button->property("model").value<QObject *>());
    QVERIFY(all);
    // Moves the proposal to a temporary folder, so that the test does not write to the user's
    // documents.
    all->setDocumentsDir(documents.path());
    // An empty month is what makes this model export every day.
    QCOMPARE(all->property("month").toString(), QString());
    const QUrl allFile = all->suggestedFile();
    QCOMPARE(allFile.fileName(), QStringLiteral("quillo-2024-12_2025-01.csv"));
    // Removing the file name leaves a slash at the end; comparing as QDir instead of as text lets
    // that pass.
    QCOMPARE(QDir(allFile.adjusted(QUrl::RemoveFilename).toLocalFile()), QDir(documents.path()));
    QVERIFY(all->exportTo(allFile));
    QCOMPARE(linesOf(allFile.toLocalFile()).size(), 1 + 3);
    QCOMPARE(snack->text(),
             QStringLiteral("Exported to ") + QDir::toNativeSeparators(allFile.toLocalFile()));
    // The one deliberate exception to privacy mode says so, before and after.
    h.app().settings()->setPrivacyMode(true);
    // The note is looked up by its key, so the test holds whatever its wording. It has to end the
    // hint before the export and the message after it, while the amount in the file stays
    // readable.
    const QString note = h.app().localeProvider()->text(QStringLiteral("exportCsvPrivacy"));
    QVERIFY(all->hint().endsWith(note));
    // The description given to assistive technology has to be the same hint, so the note reaches
    // those who cannot see the popup.
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
             all->hint());
    // Writes over the file of the first export without asking: the question belongs to the dialog,
    // not to exportTo().
    QVERIFY(all->exportTo(allFile));
    QVERIFY(snack->text().endsWith(note));
    QVERIFY(linesOf(allFile.toLocalFile()).at(1).contains(QStringLiteral("400")));
    h.app().settings()->setPrivacyMode(false);
    QCOMPARE(all->hint(), QStringLiteral("Export CSV"));

    QVERIFY(h.click(QStringLiteral("monthRow_2024-12")));
    QTRY_VERIFY(h.item(QStringLiteral("summaryExport")));
    button = h.item(QStringLiteral("summaryExport"));
    QCOMPARE(accessibleName(button), QStringLiteral("Export CSV"));
    auto *month = qobject_cast<CsvExportModel *>(button->property("model").value<QObject *>());
    QVERIFY(month);
    month->setDocumentsDir(documents.path());
    QCOMPARE(month->property("month").toString(), QStringLiteral("2024-12"));
    const QUrl monthFile = month->suggestedFile();
    QCOMPARE(monthFile.fileName(), QStringLiteral("quillo-2024-12.csv"));
    QVERIFY(month->exportTo(monthFile));
    const QStringList lines = linesOf(monthFile.toLocalFile());
    // The header and the two December days; the one from January must be left out.
    QCOMPARE(lines.size(), 1 + 2);
    QVERIFY(lines.at(1).startsWith(QStringLiteral("2024-12-30,")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("2024-12-31,")));
}

// While a session runs, the export and the month's summary show today's live figures, not
// those of the last periodic save.
void TestExportEntries::liveFiguresMidInterval()
{
    ShellHarness h;
    {
        StorageService storage(h.dataDir() + QStringLiteral("/quillo.db"));
        storage.init();
        ConfigModel config; // a large rate, so that every second shows in whole yuan
        config.salary = 1e9;
        storage.saveConfig(config);
        // A day before the session's, so the file has one stored line and one live line to tell
        // apart.
        storage.saveDailyRecord(QDateTime(QDate(2025, 3, 3), QTime(12, 0)), 8h, 1h, 400.0);
    }
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    QVERIFY(h.load() && h.waitUntilReady());
    QTemporaryDir documents;
    AppProvider *app = h.app().appProvider();
    QTRY_VERIFY(h.item(QStringLiteral("focusWorkButton")));
    QVERIFY(h.click(QStringLiteral("focusWorkButton")));
    QVERIFY(app->isWorking());
    // Moves the clock and fires the ticker second by second, so the session sees each tick and the
    // test need not wait in real time.
    const auto run = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            h.clock.advance(1);
            h.ticker.fire();
        }
    };
    // Builds the expected line from the session's figures at the moment of the call, so the same
    // lambda serves after 45 and after 60 seconds.
    const auto liveLine = [&] {
        return QStringLiteral("2025-03-04,%1,0,%2")
            .arg(Money::wholeSeconds(app->stats()->todayWorkDuration))
            .arg(MoneyFormat::fixed(app->stats()->todayEarnings, 5));
    };
    run(45); // 15 s after the periodic save

    QmlSingletons::published().navigator->push(Pages::WorkRecordsPage);
    QTRY_VERIFY(h.item(QStringLiteral("workRecordsPage")) &&
                h.item(QStringLiteral("workRecordsPage"))->x() == 0 &&
                h.item(QStringLiteral("monthRow_2025-03")));
    auto *all = qobject_cast<CsvExportModel *>(
        h.item(QStringLiteral("recordsExport"))->property("model").value<QObject *>());
    all->setDocumentsDir(documents.path());
    QVERIFY(all->exportTo(all->suggestedFile()));
    QStringList lines = linesOf(all->suggestedFile().toLocalFile());
    QCOMPARE(lines.size(), 1 + 2);
    QCOMPARE(lines.at(2), liveLine());
    // liveLine() alone would also match if the session's own count were wrong; the fixed 45 ties
    // the file to the seconds that were run.
    QVERIFY(lines.at(2).startsWith(QStringLiteral("2025-03-04,45,0,")));

    run(10);
    QVERIFY(h.click(QStringLiteral("monthRow_2025-03")));
    QTRY_VERIFY(h.item(QStringLiteral("summaryExport")));
    // The total after 55 seconds: the stored 400 plus today's live earnings, shown without
    // decimals.
    QTRY_COMPARE(h.object(QStringLiteral("totalEarnings"))->property("text").toString(),
                 QStringLiteral("¥") + MoneyFormat::fixed(400.0 + app->stats()->todayEarnings, 0));
    // Five more seconds pass with the summary already open, so the export has to take the figures
    // of its own moment, 60 seconds, and not those from when the page was opened.
    run(5);
    auto *month = qobject_cast<CsvExportModel *>(
        h.item(QStringLiteral("summaryExport"))->property("model").value<QObject *>());
    month->setDocumentsDir(documents.path());
    QVERIFY(month->exportTo(month->suggestedFile()));
    lines = linesOf(month->suggestedFile().toLocalFile());
    QCOMPARE(lines.size(), 1 + 2);
    QCOMPARE(lines.at(2), liveLine());
    QVERIFY(lines.at(2).startsWith(QStringLiteral("2025-03-04,60,0,")));
}

void TestExportEntries::saveDialog_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QString>("qtCancel");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Save")
                        << QStringLiteral("Cancel");
    QTest::newRow("zh") << QStringLiteral("zh") << QStringLiteral("保存") << QStringLiteral("取消");
}

// The save dialog says Save in the app's language, Qt's own texts follow that language, and
// an existing file is replaced only once the user says so.
void TestExportEntries::saveDialog()
{
    QFETCH(QString, language);
    QFETCH(QString, accept);
    QFETCH(QString, qtCancel);
    ShellHarness h(language);
    {
        StorageService storage(h.dataDir() + QStringLiteral("/quillo.db"));
        storage.init();
        storage.saveDailyRecord(QDateTime(QDate(2025, 1, 2), QTime(12, 0)), 8h, 1h, 400.0);
    }
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.preferences().setString(QStringLiteral("language"), language);
    QVERIFY(h.load() && h.waitUntilReady());
    QmlSingletons::published().navigator->push(Pages::WorkRecordsPage);
    QTRY_VERIFY(h.item(QStringLiteral("workRecordsPage")) &&
                h.item(QStringLiteral("workRecordsPage"))->x() == 0);
    QObject *dialog = h.object(QStringLiteral("csvExportDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->property("acceptLabel").toString(), accept);
    // The text comes from Qt's own translations. translate() hands back the source text when it
    // finds none, so it is the Chinese row that shows they are loaded.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtCancel);

    QTemporaryDir documents;
    // The one recorded day is in January 2025, so this is exactly the name the model will propose.
    const QString path = documents.filePath(QStringLiteral("quillo-2025-01.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    QQuickItem *button = h.item(QStringLiteral("recordsExport"));
    qobject_cast<CsvExportModel *>(button->property("model").value<QObject *>())
        ->setDocumentsDir(documents.path());
    QObject *replace = h.object(QStringLiteral("csvReplaceDialog"));
    QVERIFY(replace);
    // Keeping comes first because it must leave the old file in place for the second round, which
    // then replaces it.
    for (const char *answer : {"csvKeepButton", "csvReplaceButton"}) {
        // The button proposes the file that is already there.
        QVERIFY(h.click(QStringLiteral("recordsExport")));
        QTRY_VERIFY(dialog->property("visible").toBool());
        // Accepts the dialog by a call, so the test does not depend on how its buttons are laid
        // out.
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        QTRY_VERIFY(replace->property("opened").toBool());
        QVERIFY(h.object(QStringLiteral("csvReplaceQuestion"))
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("quillo-2025-01.csv")));
        QVERIFY(h.click(QLatin1String(answer)));
        // Waits until the question is gone, so that it cannot catch the next round's click on the
        // export button.
        QTRY_VERIFY(!replace->property("visible").toBool());
        if (qstrcmp(answer, "csvKeepButton") == 0)
            QCOMPARE(linesOf(path), QStringList{QStringLiteral("kept")});
    }
    // After the second answer the old text is gone: the header and one day.
    QCOMPARE(linesOf(path).size(), 1 + 1);
}

void TestExportEntries::clickAsAUser_data()
{
    QTest::addColumn<QString>("moment");
    // The press follows the move at once, so the button has to take a click before its hint is up.
    QTest::newRow("pointer arrives with the press") << QStringLiteral("arrives");
    // Here the hint is already open when the press comes, and must not swallow it.
    QTest::newRow("hint showing") << QStringLiteral("hint");
}

// A month's export button opens the save dialog for a click the way a user (and a journey)
// makes it: the pointer moved onto the button and pressed at once, or once its hint shows.
// The page lies over the records screen, whose own export button sits at the same place.
void TestExportEntries::clickAsAUser()
{
    QFETCH(QString, moment);
    ShellHarness h;
    {
        StorageService storage(h.dataDir() + QStringLiteral("/quillo.db"));
        storage.init();
        storage.saveDailyRecord(QDateTime(QDate(2024, 11, 10), QTime(12, 0)), 2h, 0h, 56.808);
    }
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    QVERIFY(h.load() && h.waitUntilReady());
    QmlSingletons::published().navigator->push(Pages::WorkRecordsPage);
    QTRY_VERIFY(h.item(QStringLiteral("workRecordsPage")) &&
                h.item(QStringLiteral("workRecordsPage"))->x() == 0 &&
                h.item(QStringLiteral("monthRow_2024-11")));
    QVERIFY(h.click(QStringLiteral("monthRow_2024-11")));
    QTRY_VERIFY(h.item(QStringLiteral("summaryExport")));
    QQuickItem *page = h.item(QStringLiteral("workSummaryPage"));
    QVERIFY(page);
    // The page has to stand still first: a point worked out while it slides in would miss the
    // button when the click arrives.
    QTRY_COMPARE(page->x(), 0.0);
    QQuickItem *button = h.item(QStringLiteral("summaryExport"));
    // Worked out at each call, so the move and the click both aim at where the button is at that
    // moment.
    const auto centre = [&] {
        return button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    };
    QTest::mouseMove(h.window(), centre());
    if (moment == u"hint") {
        // The hint's own popup, built on the first hover.
        QObject *tip = nullptr;
        // The hint is the item of a loader among the button's children. Without a loaded item the
        // pointer stays null and the check below fails.
        for (QObject *child : button->children())
            if (child->inherits("QQuickLoader"))
                tip = child->property("item").value<QObject *>();
        QVERIFY(tip);
        QTRY_VERIFY(tip->property("opened").toBool());
    }
    QTest::mouseClick(h.window(), Qt::LeftButton, Qt::NoModifier, centre());
    // This page's dialog; the records screen below has its own.
    QObject *dialog = button->findChild<QObject *>(QStringLiteral("csvExportDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("visible").toBool());
    QCOMPARE(dialog->property("selectedFile").toUrl().fileName(),
             QStringLiteral("quillo-2024-11.csv"));
}

QTEST_MAIN(TestExportEntries)
#include "tst_exportentries.moc"
