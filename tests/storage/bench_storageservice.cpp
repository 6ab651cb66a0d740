// Time per call of the record database's queries on ten years of daily rows with twelve
// stretches a day, a day's stretches read and one edited, the start's structure check, one daily
// backup, and the backup folder after 60 days.
#include "storage/IntervalStore.h"
#include "storage/LedgerBackups.h"
#include "storage/StorageService.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace std::chrono_literals;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

double microsPerCall(int calls, const std::function<void(int)> &body)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < calls; ++i)
        body(i);
    return double(t.nsecsElapsed()) / 1000.0 / calls;
}

constexpr int kStretchesADay = 12;

// Twelve half-hour stretches a day from 08:00 in Beijing, working and slacking in turn.
void fillStretches(const QString &dbPath, QDate first, int days)
{
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stretches"));
        db.setDatabaseName(dbPath);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO interval (date, kind, start_ms, start_offset, "
                                 "end_ms, end_offset, seconds, money, rate, source, edited) "
                                 "VALUES (?, ?, ?, 28800, ?, 28800, 1800, ?, 7099, 'timer', 0)"));
        for (int i = 0; i < days; ++i) {
            const QDate day = first.addDays(i);
            // 08:00 at UTC+8 is midnight UTC.
            const qint64 eight = QDateTime(day, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
            for (int k = 0; k < kStretchesADay; ++k) {
                q.addBindValue(day.toString(Qt::ISODate));
                q.addBindValue(k % 2 ? QStringLiteral("slacking") : QStringLiteral("working"));
                q.addBindValue(eight + k * 1800'000LL);
                q.addBindValue(eight + (k + 1) * 1800'000LL);
                q.addBindValue(1800LL * 7099);
                q.exec();
            }
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("stretches"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quillo.db"));
    StorageService storage(path);
    storage.init();

    // Ten years of days, written in one transaction through a side connection.
    const QDate first(2016, 1, 1);
    constexpr int kDays = 3650;
    TestSupport::fillDays(path, first, kDays, [](int i) { return 200.0 + (i % 97) * 0.01; });
    fillStretches(path, first, kDays);

    qInstallMessageHandler(quiet); // the service logs every call
    const QDate last = first.addDays(kDays - 1);
    QList<QDate> samples;
    for (int i = 0; i < 120; ++i)
        samples << first.addMonths(i);

    int sink = 0;
    const double months =
        microsPerCall(200, [&](int) { sink += storage.loadRecordedMonths().size(); });
    const double monthRecord = microsPerCall(600, [&](int i) {
        const QDate d = samples.at(i % samples.size());
        sink += storage.loadDaysInOrder(d.toString(QStringLiteral("yyyy-MM"))).size();
    });
    const double summary = microsPerCall(600, [&](int i) {
        const QDate d = samples.at(i % samples.size());
        sink += int(
            storage.loadCurrentMonthSummary(QDateTime(d, QTime(12, 0)))->monthlyWorkDuration > 0);
    });
    const double save = microsPerCall(200, [&](int i) {
        storage.saveDailyRecord(QDateTime(last, QTime(17, 0)), 6h + std::chrono::seconds(i), 1h,
                                200.0 + i * 0.00789);
    });
    // The day view's read, and an edit: a stretch ends five minutes earlier, written with its
    // day's row in one transaction, then the day read again as the view does.
    IntervalStore stretches(storage);
    const double dayRead = microsPerCall(600, [&](int i) {
        sink += int(stretches.day(first.addDays((i * 37) % kDays).toString(Qt::ISODate)).size());
    });
    const double edit = microsPerCall(200, [&](int i) {
        const QString day = first.addDays((i * 53) % kDays).toString(Qt::ISODate);
        DayInterval changed = stretches.day(day).constLast();
        changed.endMs -= 300'000;
        changed.seconds -= 300;
        changed.money = changed.seconds * changed.rate;
        changed.edited = true;
        stretches.apply({{}, {changed}});
        sink += int(stretches.day(day).size());
    });
    const double check =
        microsPerCall(50, [&](int) { sink += int(storage.quickCheck().isEmpty()); });
    // A start opens, recognises and checks the file.
    const double open = microsPerCall(20, [&](int) {
        storage.close();
        storage.init();
    });
    // 60 days of daily backups: each one made and checked, the folder pruned as it goes.
    LedgerBackups backups(dir.filePath(QStringLiteral("backups")));
    QElapsedTimer backupTimer;
    qint64 slowestNs = 0;
    constexpr int kBackupDays = 60;
    for (int i = 0; i < kBackupDays; ++i) {
        backupTimer.start();
        backups.makeDaily(storage, last.addDays(i));
        slowestNs = std::max(slowestNs, backupTimer.nsecsElapsed());
    }
    qint64 folderBytes = 0;
    const QFileInfoList kept = QDir(backups.folder()).entryInfoList(QDir::Files);
    for (const QFileInfo &file : kept)
        folderBytes += file.size();
    qInstallMessageHandler(nullptr);

    std::printf("rows: %d days, %d stretches (months listed: %d)\n", kDays, kDays * kStretchesADay,
                int(storage.loadRecordedMonths().size()));
    std::printf("ledger file             %8.1f KiB (%.1f KiB a year)\n",
                double(QFileInfo(path).size()) / 1024.0,
                double(QFileInfo(path).size()) / 1024.0 / (kDays / 365.0));
    std::printf("quick_check             %8.1f us/call\n", check);
    std::printf("open (recognise, check) %8.1f us/call\n", open);
    std::printf("daily backup, slowest   %8.1f ms (of %d days)\n", double(slowestNs) / 1e6,
                kBackupDays);
    std::printf("backup folder           %8.1f KiB in %d files after %d days\n",
                double(folderBytes) / 1024.0, int(kept.size()), kBackupDays);
    std::printf("loadRecordedMonths      %8.1f us/call\n", months);
    std::printf("loadDaysInOrder (month) %8.1f us/call\n", monthRecord);
    std::printf("loadCurrentMonthSummary %8.1f us/call\n", summary);
    std::printf("saveDailyRecord         %8.1f us/call\n", save);
    std::printf("a day's stretches read  %8.1f us/call\n", dayRead);
    std::printf("an edit, read again     %8.1f us/call\n", edit);
    return sink > 0 ? 0 : 1;
}
