// The ledger as CSV: the lines themselves, the golden files of a month and of every day on a
// Chinese system (and with a "," locale), the proposed file, and what the user is told, also
// when the history cannot read the ledger.
#include "features/export/CsvExportModel.h"
#include "i18n/LocaleProvider.h"
#include "session/WorkHistory.h"
#include "storage/DayIntervalCsv.h"
#include "storage/DayRecordCsv.h"
#include "storage/IntervalStore.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"
#include "ui/shell/SnackBar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace std::chrono_literals;
using TestSupport::at;

// Checks the CSV text of single days and stretches, then whole exports that CsvExportModel writes
// to a temporary folder and the tests read back from disk. The tests of single lines need just the
// two formatting classes; the others take the engine, snack bar and folder from init(), add days
// where the case needs them and build the model with makeModel(). An export is judged by its
// returned bool, by what lies on disk and by the text left in the snack bar. The declarations here
// let both record types travel through QTest's data tables to QFETCH.
Q_DECLARE_METATYPE(DayRecord)
Q_DECLARE_METATYPE(DayInterval)

namespace {

// A file that cannot be opened gives a marker text in place of an empty array, so a missing export
// is not mistaken for an empty one, and the marker shows up in the printed difference.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Compares line by line, so that a failure names the first line that differs.
bool sameAsGolden(const QByteArray &actual, const QString &goldenName)
{
    const QString path =
        QStringLiteral(QT_TESTCASE_SOURCEDIR "/features/export/golden/") + goldenName;
    const QByteArray expected = readAll(path);
    // The verdict rests on the whole byte array, line endings included; the splitting below serves
    // the message alone.
    if (actual == expected)
        return true;
    // Splitting at LF keeps the CR at the end of a line, so an export with bare LF endings already
    // differs at its first line.
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray got = i < a.size() ? a.at(i) : QByteArray("<none>");
        const QByteArray want = i < e.size() ? e.at(i) : QByteArray("<none>");
        if (got != want) {
            // Percent encoding makes invisible and non-ASCII bytes readable in the log, a CR as
            // %0D for example; the characters passed in stay as they are, to keep dates and
            // amounts legible.
            qWarning().noquote() << goldenName << "line" << i + 1
                                 << "\n  got:     " << got.toPercentEncoding(" ,.-_:")
                                 << "\n  expected:" << want.toPercentEncoding(" ,.-_:");
            break;
        }
    }
    return false;
}

} // namespace

// QTest runs init() and cleanup() around each data row, so no row sees the ledger, folder or
// messages of another.
class TestCsvExport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lines_data();
    void lines();
    void stretchLines_data();
    void stretchLines();
    void golden_data();
    void golden();
    void stretchesBeside();
    void suggestedFile_data();
    void suggestedFile();
    void failedWrite_data();
    void failedWrite();
    void missingDocumentsFolderIsMade();
    void typedName_data();
    void typedName();
    void nothingToExport();
    void unreadableLedger_data();
    void unreadableLedger();

private:
    void fillLedger();
    void makeModel(const QString &month);

    // The model uses the engine's history and locale and the snack bar without owning them, so it
    // has to go first. cleanup() does that explicitly, and the declaration order gives the same
    // result on destruction.
    std::unique_ptr<EngineFixture> m_engine;
    std::unique_ptr<SnackBar> m_snack;
    std::unique_ptr<CsvExportModel> m_model;
    std::unique_ptr<QTemporaryDir> m_docs;
    // Names a real folder only as long as m_docs lives, since the folder is deleted with it.
    QString m_documents;
};

// The clock is set before the engine starts, so the engine comes up on 4 March 2025, the latest
// day fillLedger() records. The engine's language is Chinese, hence the Chinese messages the tests
// expect.
void TestCsvExport::init()
{
    m_engine = std::make_unique<EngineFixture>();
    m_engine->clock.set(at(2025, 3, 4, 18, 0));
    m_engine->start(QStringLiteral("zh"));
    m_snack = std::make_unique<SnackBar>();
    m_docs = std::make_unique<QTemporaryDir>();
    QVERIFY(m_docs->isValid());
    m_documents = m_docs->path();
}

// m_docs stays until the next init() replaces it, which deletes the old folder.
void TestCsvExport::cleanup()
{
    m_model.reset();
    m_snack.reset();
    m_engine.reset();
    // golden() changes the default locale of the whole process. Setting it here, where QTest comes
    // even after a failed check, keeps that choice from reaching the next row.
    QLocale::setDefault(QLocale::c());
}

// Five days from three months, saved out of date order, so that neither the order nor the choice
// of days can come out right by chance. In 2025-03 lie 1, 3 and 4 March; all five together span
// 2024-12 to 2025-03, as the golden name says.
void TestCsvExport::fillLedger()
{
    StorageService &db = m_engine->db();
    db.saveDailyRecord(at(2025, 3, 4), 3723s, 125s, 41.3);
    // The smallest amount that five decimals can show; with fewer it would be written as zero.
    db.saveDailyRecord(at(2024, 12, 31), 100s, 5s, 0.00001);
    db.saveDailyRecord(at(2025, 3, 1), 0s, 0s, 0.0); // a day with zeros
    db.saveDailyRecord(at(2025, 2, 27), 8h, 30min, 250.12345);
    db.saveDailyRecord(at(2025, 3, 3), 7h + 30min, 1h, 227.27272);
}

// An empty month stands for every day. The documents folder is set to the temporary one, so that
// proposals and exports stay out of the user's own.
void TestCsvExport::makeModel(const QString &month)
{
    m_model = std::make_unique<CsvExportModel>();
    m_model->setProperty("history", QVariant::fromValue(m_engine->history.get()));
    m_model->setLocale(m_engine->locale.get());
    m_model->setProperty("snackBar", QVariant::fromValue(m_snack.get()));
    m_model->setProperty("month", month);
    m_model->setDocumentsDir(m_documents);
}

// A date holding a comma, quote or line break is wrapped in quotes and its own quotes are doubled,
// so 2025,"03" becomes "2025,""03""". Ordinary dates stay bare.
void TestCsvExport::lines_data()
{
    QTest::addColumn<DayRecord>("day");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("zeros") << DayRecord{"2025-03-01", 0, 0, 0.0}
                           << QByteArray("2025-03-01,0,0,0.00000\r\n");
    QTest::newRow("five decimals, rounded from the double")
        << DayRecord{"2025-03-03", 27000, 3600, 227.27272}
        << QByteArray("2025-03-03,27000,3600,227.27272\r\n");
    // Nine digits before the point stay plain, with neither grouping nor an exponent.
    QTest::newRow("large") << DayRecord{"2025-03-04", 86400, 0, 123456789.5}
                           << QByteArray("2025-03-04,86400,0,123456789.50000\r\n");
    QTest::newRow("negative earnings stay signed")
        << DayRecord{"2025-03-05", 1, 2, -0.5} << QByteArray("2025-03-05,1,2,-0.50000\r\n");
    // A ledger written by something else may hold any text as its date.
    QTest::newRow("comma and quote in a foreign date")
        << DayRecord{"2025,\"03\"", 1, 1, 1.0} << QByteArray("\"2025,\"\"03\"\"\",1,1,1.00000\r\n");
    // The LF inside the quotes is kept as it is, while the record still ends in CR LF.
    QTest::newRow("line break in a foreign date")
        << DayRecord{"a\nb", 1, 1, 1.0} << QByteArray("\"a\nb\",1,1,1.00000\r\n");
}

// A document is the header and then the lines, with nothing between or after them.
void TestCsvExport::lines()
{
    QFETCH(DayRecord, day);
    QFETCH(QByteArray, line);
    QCOMPARE(DayRecordCsv::line(day), line);
    QCOMPARE(DayRecordCsv::document({day}), DayRecordCsv::header() + line);
}

// Each end of a stretch has its own UTC offset and is written as local time with that offset. So
// 7200 seconds can read 02:02:03+01:00 to 03:02:03+00:00, one hour apart on the clock. Amounts are
// whole hundred-thousandths: 25555556 is written as 255.55556. "working" becomes "work" in the
// file, "slacking" stays.
void TestCsvExport::stretchLines_data()
{
    QTest::addColumn<DayInterval>("stretch");
    QTest::addColumn<QByteArray>("line");
    // With 999 ms, rounding to the nearest second would give 01:02:04 instead of 01:02:03.
    const qint64 nine =
        QDateTime(QDate(2025, 3, 4), QTime(1, 2, 3, 999), Qt::UTC).toMSecsSinceEpoch();
    QTest::newRow("Beijing, timer")
        << DayInterval{1,        "2025-03-04", "working", nine, 8 * 3600, nine + 3600'000,
                       8 * 3600, 3600,         25555556,  7099, "timer",  false}
        << QByteArray("2025-03-04,2025-03-04T09:02:03+08:00,2025-03-04T10:02:03+08:00,work,"
                      "3600,255.55556,false\r\n");
    // The clocks went back an hour in the middle; seconds floor, never round up.
    QTest::newRow("offset changes, edited slacking")
        << DayInterval{2, "2025-03-04", "slacking", nine, 3600,   nine + 7200'000,
                       0, 7200,         12,         0,    "edit", true}
        << QByteArray("2025-03-04,2025-03-04T02:02:03+01:00,2025-03-04T03:02:03+00:00,slacking,"
                      "7200,0.00012,true\r\n");
    // 01:02:03 UTC less three and a half hours falls on the evening before, 21:32:03 on 3 March.
    // The amount -5 becomes -0.00005, where the sign must survive a whole part of zero.
    QTest::newRow("half-hour offset west, negative money")
        << DayInterval{3,
                       "2025-03-03",
                       "working",
                       nine,
                       -(3 * 3600 + 1800),
                       nine + 1000,
                       -(3 * 3600 + 1800),
                       1,
                       -5,
                       0,
                       "away",
                       false}
        << QByteArray("2025-03-03,2025-03-03T21:32:03-03:30,2025-03-03T21:32:04-03:30,work,1,"
                      "-0.00005,false\r\n");
}

void TestCsvExport::stretchLines()
{
    QFETCH(DayInterval, stretch);
    QFETCH(QByteArray, line);
    QCOMPARE(DayIntervalCsv::line(stretch), line);
    QCOMPARE(DayIntervalCsv::document({stretch}), DayIntervalCsv::header() + line);
}

// Both locales share one golden file per month choice. A decimal comma from de_DE would show as a
// difference, and would also cut the amount into two columns.
void TestCsvExport::golden_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("golden");
    for (const QString &locale : {QStringLiteral("zh_CN"), QStringLiteral("de_DE")}) {
        QTest::addRow("a month, %s", qPrintable(locale))
            << locale << QStringLiteral("2025-03") << QStringLiteral("quillo-2025-03.csv");
        QTest::addRow("every day, %s", qPrintable(locale))
            << locale << QString() << QStringLiteral("quillo-2024-12_2025-03.csv");
    }
}

// The file proposed for the export holds the golden bytes, whatever the locale's decimal point.
void TestCsvExport::golden()
{
    QFETCH(QString, locale);
    QFETCH(QString, month);
    QFETCH(QString, golden);
    // The system is Chinese (see main); the default locale varies on top.
    QCOMPARE(QLocale::system().name(), QStringLiteral("zh_CN"));
    QLocale::setDefault(QLocale(locale));
    fillLedger();
    makeModel(month);

    const QUrl file = m_model->suggestedFile();
    // The golden file's name is also the name to be proposed, so one column checks both.
    QCOMPARE(file, QUrl::fromLocalFile(QDir(m_documents).filePath(golden)));
    QVERIFY(m_model->exportTo(file));
    QVERIFY(sameAsGolden(readAll(file.toLocalFile()), golden));
    QVERIFY(m_snack->shown());
    QCOMPARE(m_snack->text(),
             QStringLiteral("已导出到 ") + QDir::toNativeSeparators(file.toLocalFile()));
    // No temporary file stays behind.
    QCOMPARE(QDir(m_documents).entryList(QDir::Files), QStringList{golden});
}

// A month with stretches: the days' file as before, and its stretches beside it, in the
// days' order; the message names both files.
void TestCsvExport::stretchesBeside()
{
    fillLedger();
    // A fixed offset instead of the machine's zone gives the same instants wherever the test runs.
    const auto beijing = [](int month, int day, int h, int m) {
        return QDateTime(QDate(2025, month, day), QTime(h, m), QTimeZone(8 * 3600))
            .toMSecsSinceEpoch();
    };
    IntervalStore store(m_engine->db());
    const int bj = 8 * 3600;
    // Amounts are seconds times 7099: 9:00 to 12:30 is 12600 s, giving 89447400, or 894.47400 in
    // the unit stretchLines_data() shows. The February stretch lies outside the month exported
    // below.
    store.apply({{},
                 {DayInterval{0, "2025-03-03", "working", beijing(3, 3, 9, 0), bj,
                              beijing(3, 3, 12, 30), bj, 12600, 12600 * 7099, 7099, "timer", false},
                  DayInterval{0, "2025-03-03", "slacking", beijing(3, 3, 12, 30), bj,
                              beijing(3, 3, 13, 0), bj, 1800, 1800 * 7099, 7099, "edit", true},
                  DayInterval{0, "2025-02-27", "working", beijing(2, 27, 8, 0), bj,
                              beijing(2, 27, 9, 0), bj, 3600, 3600 * 7099, 7099, "timer", false}}});
    makeModel(QStringLiteral("2025-03"));
    const QUrl file = m_model->suggestedFile();
    QVERIFY(!m_model->exists(file));
    QVERIFY(m_model->exportTo(file));
    const QString stretches = CsvExportModel::intervalsPath(file.toLocalFile());
    QCOMPARE(QFileInfo(stretches).fileName(), QStringLiteral("quillo-2025-03-intervals.csv"));
    QVERIFY(sameAsGolden(readAll(stretches), QStringLiteral("quillo-2025-03-intervals.csv")));
    QCOMPARE(m_snack->text(), QStringLiteral("已导出到 %1，时段导出到 %2")
                                  .arg(QDir::toNativeSeparators(file.toLocalFile()),
                                       QDir::toNativeSeparators(stretches)));
    // Either file there asks before replacing.
    QFile::remove(file.toLocalFile());
    // The days' file is gone, yet the stretches alone keep exists() true, and the question names
    // the file that is really there.
    QVERIFY(m_model->exists(file));
    QCOMPARE(m_model->replaceQuestion(file),
             QStringLiteral("“quillo-2025-03-intervals.csv”已存在，要替换吗？"));
}

void TestCsvExport::suggestedFile_data()
{
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("name");
    // A chosen month names the file even when the ledger is empty.
    QTest::newRow("a month") << QStringList{} << "2025-03"
                             << "quillo-2025-03.csv";
    QTest::newRow("every day, nothing recorded") << QStringList{} << ""
                                                 << "quillo.csv";
    QTest::newRow("every day, one month") << QStringList{"2025-03-01", "2025-03-09"} << ""
                                          << "quillo-2025-03.csv";
    // The days are out of order, so the span has to come from the earliest and the latest date,
    // not from the first and last saved.
    QTest::newRow("every day, a span")
        << QStringList{"2023-11-30", "2025-01-02", "2024-06-01"} << ""
        << "quillo-2023-11_2025-01.csv";
}

void TestCsvExport::suggestedFile()
{
    QFETCH(QStringList, days);
    QFETCH(QString, month);
    QFETCH(QString, name);
    for (const QString &day : days)
        m_engine->db().saveDailyRecord(QDateTime(QDate::fromString(day, Qt::ISODate), QTime(12, 0)),
                                       1s, 1s, 1.0);
    makeModel(month);
    QCOMPARE(m_model->suggestedName(), name);
    QCOMPARE(m_model->folder(), QUrl::fromLocalFile(m_documents));
}

// The proposed place works on a home without a documents folder.
void TestCsvExport::missingDocumentsFolderIsMade()
{
    fillLedger();
    makeModel(QStringLiteral("2025-03"));
    const QString documents = QDir(m_documents).filePath(QStringLiteral("Documents"));
    m_model->setDocumentsDir(documents);
    QCOMPARE(m_model->folder(), QUrl::fromLocalFile(documents));
    // The documents folder itself gets made; another missing folder does not, as failedWrite()
    // shows.
    QVERIFY(m_model->exportTo(m_model->suggestedFile()));
    QVERIFY(QFileInfo::exists(QDir(documents).filePath(QStringLiteral("quillo-2025-03.csv"))));
}

void TestCsvExport::typedName_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::newRow("bare absolute path") << true;
    QTest::newRow("bare file name") << false;
}

// Qt's own save dialog hands back what the user typed as a bare path, without the file scheme:
// it is still a file on this computer (a bare name in the proposed folder).
void TestCsvExport::typedName()
{
    QFETCH(bool, absolute);
    fillLedger();
    makeModel(QStringLiteral("2025-03"));
    const QString path = QDir(m_documents).filePath(QStringLiteral("march.csv"));
    const QUrl typed(absolute ? path : QStringLiteral("march.csv"));
    QVERIFY(typed.scheme().isEmpty());
    // exists() has to resolve a typed name just as exportTo() does, or the question about
    // replacing would look in another place: false before the export, true after it.
    QVERIFY(!m_model->exists(typed));
    QVERIFY(m_model->exportTo(typed));
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(m_model->exists(typed));
}

void TestCsvExport::failedWrite_data()
{
    QTest::addColumn<QString>("target"); // below the documents folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "no/such/folder/quillo.csv"
                                    << "No such file or directory";
    // With an empty reason the test asks merely that some text follows the file's name.
    QTest::newRow("a folder of that name") << "taken.csv"
                                           << "";
}

// The message names the file and why; an existing file of that name stays as it was.
void TestCsvExport::failedWrite()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    // A folder that is not empty takes the file's name, so no file can be put there.
    QDir(m_documents).mkpath(QStringLiteral("taken.csv/inside"));
    fillLedger();
    makeModel(QStringLiteral("2025-03"));
    // Two exports fail below, so two warnings are expected; QTest also fails the test when an
    // announced message does not come.
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^exportCsv failed: ")));

    const QString path = QDir(m_documents).filePath(target);
    QVERIFY(!m_model->exportTo(QUrl::fromLocalFile(path)));
    QVERIFY(m_snack->shown());
    const QString prefix =
        QStringLiteral("导出失败，无法写入 %1：").arg(QDir::toNativeSeparators(path));
    QVERIFY2(m_snack->text().startsWith(prefix), qPrintable(m_snack->text()));
    QVERIFY2(m_snack->text().size() > prefix.size(), "a reason follows");
    if (!reason.isEmpty())
        QVERIFY2(m_snack->text().contains(reason), qPrintable(m_snack->text()));
    QVERIFY(QFileInfo(QDir(m_documents).filePath(QStringLiteral("taken.csv"))).isDir());

    // Not a file on this computer.
    QVERIFY(!m_model->exportTo(QUrl(QStringLiteral("https://example.org/quillo.csv"))));
    QVERIFY2(m_snack->text().endsWith(QStringLiteral("只能保存到本机的文件")),
             qPrintable(m_snack->text()));
}

void TestCsvExport::nothingToExport()
{
    // The ledger is left empty. The export then leaves no file at all, not even one with just the
    // header.
    makeModel(QStringLiteral("2025-03"));
    const QString path = QDir(m_documents).filePath(QStringLiteral("quillo-2025-03.csv"));
    QVERIFY(!m_model->exportTo(QUrl::fromLocalFile(path)));
    QCOMPARE(m_snack->text(), QStringLiteral("还没有可导出的记录"));
    QVERIFY(!QFile::exists(path));
}

void TestCsvExport::unreadableLedger_data()
{
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("logged");
    QTest::newRow("cannot open") << false << "^History failed: Cannot open";
    QTest::newRow("cannot read") << true << "^History failed: Cannot read";
}

// Nothing is written and the user is told why; the proposed name is the plain one.
void TestCsvExport::unreadableLedger()
{
    QFETCH(bool, opens);
    QFETCH(QString, logged);
    const QString path = m_engine->dir.filePath(opens ? "damaged.db" : "blocked.db");
    // For a ledger that opens but cannot be read, a valid one is made first and then loses its
    // table through a second connection.
    if (opens) {
        StorageService writer(path);
        writer.init();
        writer.saveDailyRecord(at(2025, 3, 4), 1h, 0s, 1.0);
        {
            // The handle and its query have to be gone before removeDatabase(), since Qt warns
            // about a connection still in use; the inner block sees to that.
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drop"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("DROP TABLE daily_record")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("drop"));
    } else {
        // A folder in the database's place makes the opening itself fail.
        QVERIFY(QDir().mkpath(path));
    }
    StorageService storage(path);
    WorkHistory history(storage);
    makeModel(QString());
    // Takes the place of the engine's history that makeModel() set. This one is local and ends
    // with the function, earlier than cleanup() would drop the model.
    m_model->setProperty("history", QVariant::fromValue(&history));
    // Once for suggestedName() and once for exportTo(), as both need the ledger.
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));

    QCOMPARE(m_model->suggestedName(), QStringLiteral("quillo.csv"));
    const QString target = QDir(m_documents).filePath(QStringLiteral("quillo.csv"));
    QVERIFY(!m_model->exportTo(QUrl::fromLocalFile(target)));
    QCOMPARE(m_snack->text(), QStringLiteral("导出失败：无法读取数据文件"));
    QVERIFY(!QFile::exists(target));
    m_model.reset(); // before the history it points at
}

// Written out instead of using QTEST_MAIN because the environment must be set before the
// application object takes up the locale. LC_ALL outranks the other locale variables, so the
// machine's own settings do not matter; golden() checks that it worked.
int main(int argc, char **argv)
{
    // A Chinese system: the process's own locale, read from the environment.
    qputenv("LC_ALL", "zh_CN.UTF-8");
    qputenv("LANG", "zh_CN.UTF-8");
    QCoreApplication app(argc, argv);
    TestCsvExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_csvexport.moc"
