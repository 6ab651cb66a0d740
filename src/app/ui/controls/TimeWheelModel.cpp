/*
 * Splits a time text into an hour and a minute, keeps both within the wheels' ranges and joins
 * them again with two digits each.
 */
#include "ui/controls/TimeWheelModel.h"

#include <algorithm>

namespace {
// Only hand-edited data can be out of range; it shows on the nearest wheel entry.
int readPart(const QString &part, int fallback, int max)
{
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    // "25:70" ends up as 23 and 59, and an hour of "-3" as 0.
    return std::clamp(ok ? value : fallback, 0, max);
}
} // namespace

TimeWheelModel::TimeWheelModel(QObject *parent) : QObject(parent) {}

void TimeWheelModel::setInitialText(const QString &text)
{
    // Equal text is not skipped: setting it again puts moved wheels back. Both parts are stored
    // before the signals, so listeners read a matching pair.
    m_initialText = text;
    m_hour = initialHour(text);
    m_minute = initialMinute(text);
    emit initialTextChanged();
    emit timeChanged();
}

void TimeWheelModel::setHour(int hour)
{
    // Clamped before comparing, so 30 on a wheel already at 23 emits nothing.
    hour = std::clamp(hour, 0, hourCount() - 1);
    if (hour == m_hour)
        return;
    m_hour = hour;
    emit timeChanged();
}

void TimeWheelModel::setMinute(int minute)
{
    minute = std::clamp(minute, 0, minuteCount() - 1);
    if (minute == m_minute)
        return;
    m_minute = minute;
    emit timeChanged();
}

int TimeWheelModel::initialHour(const QString &text)
{
    // Without a colon the whole text is the hour part: "7" gives 7.
    return readPart(text.section(u':', 0, 0), 9, hourCount() - 1);
}

int TimeWheelModel::initialMinute(const QString &text)
{
    if (!text.contains(u':'))
        return 0;
    return readPart(text.section(u':', 1, 1), 0, minuteCount() - 1);
}

QString TimeWheelModel::entryText(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString TimeWheelModel::formatTime(int hour, int minute)
{
    return entryText(hour) + u':' + entryText(minute);
}
