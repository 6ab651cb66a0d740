#include "session/DailyDataPoint.h"

DailyDataPoint DailyDataPoint::fromRow(const QVariantMap &row)
{
    DailyDataPoint p;
    p.date = QDateTime(QDate::fromString(row.value(QStringLiteral("date")).toString(),
                                         QStringLiteral("yyyy-MM-dd")),
                       QTime(0, 0));
    p.workedHours = row.value(QStringLiteral("workDuration")).toLongLong() / 3600.0;
    p.fishHours = row.value(QStringLiteral("fishDuration")).toLongLong() / 3600.0;
    p.earnings = row.value(QStringLiteral("earned")).toDouble();
    return p;
}
