#pragma once

#include "storage/StorageError.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>

// The few ways the store talks SQL: prepared statements with bound values only, each failure
// thrown as a StorageError that names the operation and keeps SQLite's own words and kind.
namespace SqlStatements {

struct Rows {
    QStringList columns;
    QList<QVariantMap> rows;
};

[[noreturn]] void fail(const char *op, const QString &detail,
                       StorageError::Kind kind = StorageError::Kind::Other);
// Runs one statement; a failure throws with the kind SQLite's code says.
QSqlQuery run(const QSqlDatabase &db, const char *op, const QString &sql,
              std::initializer_list<QVariant> values = {});
Rows select(const QSqlDatabase &db, const char *op, const QString &sql,
            std::initializer_list<QVariant> values = {});
// The first column of the first row; an invalid value without rows.
QVariant scalar(const QSqlDatabase &db, const char *op, const QString &sql,
                std::initializer_list<QVariant> values = {});

// Begins a transaction, runs body, commits; rolls back and rethrows on any failure.
template <typename Body> void inTransaction(QSqlDatabase db, const char *op, Body body);
void begin(QSqlDatabase &db, const char *op);
void commit(QSqlDatabase &db, const char *op);
void rollback(QSqlDatabase &db);

// A stored value as the log shows it ("null", "3.0", text).
QString formatValue(const QVariant &v);
// "{date: 2025-03-04, workDuration: 3600, ...}" with the columns in their own order.
QString formatRow(const QStringList &columns, const QVariantMap &row);
QString formatRows(const QStringList &columns, const QList<QVariantMap> &rows);

template <typename Body> void inTransaction(QSqlDatabase db, const char *op, Body body)
{
    begin(db, op);
    try {
        body();
    } catch (...) {
        rollback(db);
        throw;
    }
    commit(db, op);
}

} // namespace SqlStatements
