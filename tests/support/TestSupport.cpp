#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

// Pulls the QML module into every test program that links the support library.
#include <QtQml/qqmlextensionplugin.h>
Q_IMPORT_QML_PLUGIN(QuilloPlugin)

namespace TestSupport {
QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

void fillDays(const QString &dbPath, QDate first, int days,
              const std::function<double(int)> &earned)
{
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(dbPath);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO daily_record VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < days; ++i) {
            q.addBindValue(first.addDays(i).toString(Qt::ISODate));
            q.addBindValue(6 * 3600 + i % 3600);
            q.addBindValue(3600 + i % 600);
            q.addBindValue(earned(i));
            q.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}
} // namespace TestSupport
