/*
 * Turns a day's data point into the label and values of a chart group, and reads the day's slot
 * back from the label.
 */
#include "features/summary/ChartDay.h"

ChartDay ChartDay::of(const DailyDataPoint &point)
{
    ChartDay day;
    day.label = dayText(point.date.date());
    day.values = {point.earnings,
                  point.workedHours > 0.0 ? point.earnings / point.workedHours : 0.0,
                  point.workedHours, point.fishHours};
    return day;
}

QString ChartDay::dayText(const QDate &date)
{
    return date.toString(QStringLiteral("MM-dd"));
}

int ChartDay::slot() const
{
    bool ok = false;
    // "03-07" gives 7 and so slot 6; "03-00" or a label without a number there gives -1.
    const int day = QStringView(label).mid(3, 2).toInt(&ok);
    return ok && day >= 1 && day <= 31 ? day - 1 : -1;
}
