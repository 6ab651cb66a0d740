/*
 * Reads and changes rows of the interval table and keeps daily_record in step with them. The
 * readers share one column list and turn query rows into DayInterval values through intervalsOf().
 * apply() is the path for edits: inside one transaction it collects the days concerned, sums their
 * stretches, changes the rows, sums again and moves each day's totals by the difference. That
 * order matters, since the old sums cannot be had once the rows have changed.
 */
#include "storage/IntervalStore.h"

#include "core/Money.h"
#include "storage/SqlStatements.h"
#include "storage/StorageService.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

using namespace SqlStatements;

namespace {

// intervalOf() reads these columns by position, so a change of order or number here has to be made
// there too.
const QString kColumns = QStringLiteral("id, date, kind, start_ms, start_offset, end_ms, "
                                        "end_offset, seconds, money, rate, source, edited");

DayInterval intervalOf(const QSqlQuery &q)
{
    DayInterval i;
    i.id = q.value(0).toLongLong();
    i.date = q.value(1).toString();
    i.kind = q.value(2).toString();
    i.startMs = q.value(3).toLongLong();
    i.startOffset = q.value(4).toInt();
    i.endMs = q.value(5).toLongLong();
    i.endOffset = q.value(6).toInt();
    i.seconds = q.value(7).toLongLong();
    i.money = q.value(8).toLongLong();
    i.rate = q.value(9).toLongLong();
    i.source = q.value(10).toString();
    i.edited = q.value(11).toLongLong() != 0;
    return i;
}

// Starts with next(), so the query must stand before its first row; no rows give an empty list.
QList<DayInterval> intervalsOf(QSqlQuery q)
{
    QList<DayInterval> out;
    while (q.next())
        out << intervalOf(q);
    return out;
}

// What a day's stretches add up to.
struct Sums {
    qint64 work = 0;
    qint64 fish = 0;
    qint64 money = 0;
};

// A day without stretches gives no groups and so leaves all three sums at zero. Any kind other
// than "working" counts as fish, while money is added up over both.
Sums sumsOf(const QSqlDatabase &db, const QString &date)
{
    QSqlQuery q = run(db, "intervals",
                      QStringLiteral("SELECT kind, SUM(seconds), SUM(money) FROM interval "
                                     "WHERE date = ? GROUP BY kind"),
                      {date});
    Sums s;
    while (q.next()) {
        (q.value(0).toString() == u"working" ? s.work : s.fish) += q.value(1).toLongLong();
        s.money += q.value(2).toLongLong();
    }
    return s;
}

} // namespace

IntervalStore::IntervalStore(StorageService &storage) : m_storage(storage) {}

void IntervalStore::write(const QSqlDatabase &db, const char *op, DayInterval &i)
{
    const std::initializer_list<QVariant> values{i.date,  i.kind,      i.startMs,    i.startOffset,
                                                 i.endMs, i.endOffset, i.seconds,    i.money,
                                                 i.rate,  i.source,    int(i.edited)};
    if (i.id == 0) {
        QSqlQuery q =
            run(db, op,
                QStringLiteral("INSERT INTO interval (date, kind, start_ms, start_offset, "
                               "end_ms, end_offset, seconds, money, rate, source, "
                               "edited) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                values);
        // The new id goes back through the reference, so writing the same object again replaces
        // its row rather than adding a second one.
        i.id = q.lastInsertId().toLongLong();
        return;
    }
    // REPLACE drops the row that has this id and inserts a new one, so every column must be given,
    // or it would fall back to its default. If no row has the id, the stretch is inserted under
    // it.
    run(db, op,
        QStringLiteral("INSERT OR REPLACE INTO interval (id, date, kind, start_ms, start_offset, "
                       "end_ms, end_offset, seconds, money, rate, source, edited) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {i.id, i.date, i.kind, i.startMs, i.startOffset, i.endMs, i.endOffset, i.seconds, i.money,
         i.rate, i.source, int(i.edited)});
}

QList<DayInterval> IntervalStore::day(const QString &date)
{
    return intervalsOf(run(m_storage.connection(false), "intervals",
                           QStringLiteral("SELECT %1 FROM interval WHERE date = ? ORDER BY "
                                          "start_ms, id")
                               .arg(kColumns),
                           {date}));
}

// An unknown id is an ordinary result, nullopt, and not an error.
std::optional<DayInterval> IntervalStore::find(qint64 id)
{
    const QList<DayInterval> found = intervalsOf(
        run(m_storage.connection(false), "intervals",
            QStringLiteral("SELECT %1 FROM interval WHERE id = ?").arg(kColumns), {id}));
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<DayInterval> IntervalStore::inOrder(const QString &month)
{
    if (month.isEmpty())
        return intervalsOf(run(
            m_storage.connection(false), "intervals",
            QStringLiteral("SELECT %1 FROM interval ORDER BY date, start_ms, id").arg(kColumns)));
    // The dates compare as text, so the bounds need not be real days: for "2025-03", "2025-03-01"
    // to "2025-03-31" all lie between "2025-03-00" and "2025-03-99", whatever the month's length.
    return intervalsOf(run(m_storage.connection(false), "intervals",
                           QStringLiteral("SELECT %1 FROM interval WHERE date >= ? AND date < ? "
                                          "ORDER BY date, start_ms, id")
                               .arg(kColumns),
                           {month + QStringLiteral("-00"), month + QStringLiteral("-99")}));
}

// The change is taken by value because write() fills in the ids of new stretches; the caller gets
// them only from the returned list.
QList<DayInterval> IntervalStore::apply(Change change)
{
    QSqlDatabase db = m_storage.connection(true);
    inTransaction(db, "editIntervals", [&] {
        // The days touched, before anything moves.
        QSet<QString> days;
        // The date has to be looked up while the row still exists. An id that is not stored adds
        // no day, and its DELETE later does nothing.
        for (const qint64 id : change.removed) {
            QSqlQuery q = run(db, "editIntervals",
                              QStringLiteral("SELECT date FROM interval WHERE id = ?"), {id});
            if (q.next())
                days.insert(q.value(0).toString());
        }
        // A stretch may move to another date, and then both days need new totals: the one it is
        // going to and the one its stored row still names.
        for (const DayInterval &i : change.written) {
            days.insert(i.date);
            if (i.id != 0) {
                QSqlQuery q = run(db, "editIntervals",
                                  QStringLiteral("SELECT date FROM interval WHERE id = ?"), {i.id});
                if (q.next())
                    days.insert(q.value(0).toString());
            }
        }
        QHash<QString, Sums> before;
        for (const QString &date : std::as_const(days))
            before.insert(date, sumsOf(db, date));

        // Deletions come before writes, so an id found in both lists ends up stored with its
        // written values.
        for (const qint64 id : change.removed)
            run(db, "editIntervals", QStringLiteral("DELETE FROM interval WHERE id = ?"), {id});
        for (DayInterval &i : change.written)
            write(db, "editIntervals", i);

        for (const QString &date : std::as_const(days)) {
            const Sums old = before.value(date);
            // Example: a row of 3600 work seconds whose stretches made up 1800 has 1800 from
            // elsewhere; if the stretches now add up to 2400, the row becomes 3600 - 1800 + 2400 =
            // 4200.
            const Sums now = sumsOf(db, date);
            QSqlQuery q = run(db, "editIntervals",
                              QStringLiteral("SELECT workDuration, fishDuration, earned FROM "
                                             "daily_record WHERE date = ?"),
                              {date});
            DayRecord row{date};
            // Without a row the totals start from the zeros of DayRecord.
            const bool stored = q.next();
            if (stored) {
                row.workDuration = q.value(0).toLongLong();
                row.fishDuration = q.value(1).toLongLong();
                row.earned = q.value(2).toDouble();
            }
            // What the row held beyond its stretches stays; the stretches' sums replace theirs.
            row.workDuration = std::max<qint64>(0, row.workDuration - old.work + now.work);
            // The floor at zero covers a row that held less than its stretches added up to, which
            // would otherwise turn negative.
            row.fishDuration = std::max<qint64>(0, row.fishDuration - old.fish + now.fish);
            // Money is moved in whole units and turned back into a double only at the end, so the
            // subtraction and addition bring in no binary rounding.
            row.earned = Money::fromUnits(
                std::max<qint64>(0, Money::toUnits(row.earned) - old.money + now.money));
            // A stored row is written even when its totals fall to zero, so that old values do not
            // linger; a day with no row and nothing to count gets none.
            if (stored || row.workDuration || row.fishDuration || row.earned != 0.0)
                StorageService::writeDay(db, "editIntervals", row);
        }
    });
    return change.written;
}
