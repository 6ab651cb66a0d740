/*
 * Converts a stored day row into chart units: seconds become hours (5400 gives 1.5), the date
 * becomes local midnight and the earnings pass unchanged.
 */
#include "session/DailyDataPoint.h"

DailyDataPoint DailyDataPoint::fromRecord(const DayRecord &record)
{
    DailyDataPoint p;
    p.date = QDateTime(QDate::fromString(record.date, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    p.workedHours = double(record.workDuration) / 3600.0;
    p.fishHours = double(record.fishDuration) / 3600.0;
    p.earnings = record.earned;
    return p;
}
