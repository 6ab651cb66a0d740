// What every screen's view model shares: texts in the current language, announced again when
// it changes, and the busy / failed state of a screen that reads the ledger.
#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"
#include "storage/PreferenceStore.h"
#include "ui/shell/ScreenViewModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A screen that reads: its state is set the way a view model sets it after a read.
class ReadingScreen : public ScreenViewModel {
public:
    using ScreenViewModel::setLoadState;
};
} // namespace

class TestScreenViewModel : public QObject {
    Q_OBJECT
private slots:
    void textsFollowTheLanguage();
    void loadState_data();
    void loadState();
};

void TestScreenViewModel::textsFollowTheLanguage()
{
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("preferences.ini")));
    LocaleProvider locale(&prefs, QStringLiteral("zh"));
    ReadingScreen screen;
    // Before the screen's QML sets a language: the English table, not the bare key.
    QCOMPARE(screen.text(QStringLiteral("back")),
             TextTable::english().text(QStringLiteral("back")));

    QSignalSpy changed(&screen, &ScreenViewModel::changed);
    screen.setLocale(&locale);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(screen.text(QStringLiteral("back")),
             TextTable::chinese().text(QStringLiteral("back")));
    locale.setLocale(QStringLiteral("en"));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(screen.text(QStringLiteral("back")),
             TextTable::english().text(QStringLiteral("back")));

    // A language let go is no longer followed.
    LocaleProvider other(&prefs, QStringLiteral("en"));
    screen.setLocale(&other);
    changed.clear();
    locale.setLocale(QStringLiteral("zh"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(screen.text(QStringLiteral("back")),
             TextTable::english().text(QStringLiteral("back")));
}

void TestScreenViewModel::loadState_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("announced"); // from a busy screen

    QTest::newRow("still busy") << true << int(DatabaseFailure::None) << false;
    QTest::newRow("read") << false << int(DatabaseFailure::None) << true;
    QTest::newRow("could not open") << false << int(DatabaseFailure::Open) << true;
    QTest::newRow("could not read") << false << int(DatabaseFailure::Read) << true;
}

// The state is announced on a change only; a failure reads in the current language and
// follows it, and a screen that read its data shows no failure text.
void TestScreenViewModel::loadState()
{
    QFETCH(bool, loading);
    QFETCH(int, step);
    QFETCH(bool, announced);
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("preferences.ini")));
    LocaleProvider locale(&prefs, QStringLiteral("en"));
    ReadingScreen screen;
    screen.setLocale(&locale);
    screen.setLoadState(true);
    DatabaseFailure failure;
    if (step != DatabaseFailure::None)
        failure = {DatabaseFailure::Step(step), QStringLiteral("/data/quillo.db"),
                   QStringLiteral("disk I/O error")};

    QSignalSpy changed(&screen, &ScreenViewModel::changed);
    screen.setLoadState(loading, failure);
    QCOMPARE(changed.size(), announced ? 1 : 0);
    screen.setLoadState(loading, failure);
    QCOMPARE(changed.size(), announced ? 1 : 0);

    QCOMPARE(screen.loading(), loading);
    QCOMPARE(screen.loadFailed(), failure.failed());
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh")}) {
        locale.setLocale(language);
        QCOMPARE(screen.loadFailedTitle(),
                 failure.failed() ? locale.text(QStringLiteral("loadFailed")) : QString());
        QCOMPARE(screen.loadFailedDetail(), locale.table().databaseFailure(failure));
    }
    if (failure.failed())
        QVERIFY(screen.loadFailedDetail().contains(failure.path));
}

QTEST_GUILESS_MAIN(TestScreenViewModel)
#include "tst_screenviewmodel.moc"
