#include "storage/SqlStatements.h"

#include "core/VariantTypes.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlRecord>

namespace SqlStatements {

namespace {
// SQLite hands back qint64 for INTEGER, double for REAL and text for TEXT; only NULL
// needs evening out, since the driver types it after the declared column.
QVariant normalised(const QVariant &v)
{
    if (v.isNull())
        return QVariant();
    if (VariantTypes::isInteger(v))
        return QVariant(v.toLongLong());
    return v;
}

[[noreturn]] void failWith(const char *op, const QSqlError &error)
{
    fail(op, error.text(), StorageError::kindOfSqliteCode(error.nativeErrorCode()));
}
} // namespace

void fail(const char *op, const QString &detail, StorageError::Kind kind)
{
    throw StorageError(
        QStringLiteral("StorageService.%1 failed: %2").arg(QLatin1String(op), detail), kind);
}

QSqlQuery run(const QSqlDatabase &db, const char *op, const QString &sql,
              std::initializer_list<QVariant> values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        failWith(op, q.lastError());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        failWith(op, q.lastError());
    return q;
}

Rows select(const QSqlDatabase &db, const char *op, const QString &sql,
            std::initializer_list<QVariant> values)
{
    QSqlQuery q = run(db, op, sql, values);
    Rows out;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        out.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < out.columns.size(); ++i)
            row.insert(out.columns.at(i), normalised(q.value(i)));
        out.rows << row;
    }
    if (q.lastError().isValid())
        failWith(op, q.lastError());
    return out;
}

QVariant scalar(const QSqlDatabase &db, const char *op, const QString &sql,
                std::initializer_list<QVariant> values)
{
    QSqlQuery q = run(db, op, sql, values);
    const QVariant value = q.next() ? q.value(0) : QVariant();
    if (q.lastError().isValid())
        failWith(op, q.lastError());
    return value;
}

// The transaction's own statements go through queries, not QSqlDatabase::commit(): the
// driver's error for a failed COMMIT carries no SQLite code, and with a write-ahead log a full
// disk shows up right there.
void begin(QSqlDatabase &db, const char *op)
{
    run(db, op, QStringLiteral("BEGIN"));
}

void commit(QSqlDatabase &db, const char *op)
{
    try {
        run(db, op, QStringLiteral("COMMIT"));
    } catch (const StorageError &) {
        rollback(db);
        throw;
    }
}

void rollback(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("ROLLBACK")); // nothing to undo is not a failure
}

QString formatValue(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i'))
            s += QStringLiteral(".0");
        return s;
    }
    return v.toString();
}

QString formatRow(const QStringList &columns, const QVariantMap &row)
{
    QStringList parts;
    parts.reserve(columns.size());
    for (const QString &c : columns)
        parts << c + QStringLiteral(": ") + formatValue(row.value(c));
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

QString formatRows(const QStringList &columns, const QList<QVariantMap> &rows)
{
    QStringList parts;
    parts.reserve(rows.size());
    for (const QVariantMap &r : rows)
        parts << formatRow(columns, r);
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

} // namespace SqlStatements
