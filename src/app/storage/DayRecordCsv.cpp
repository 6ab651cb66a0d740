/*
 * Builds CSV bytes for daily totals: document() puts line() for each day after the header, and the
 * date passes through field(). That quoting step is shared with DayIntervalCsv.
 */
#include "storage/DayRecordCsv.h"

#include "core/MoneyFormat.h"

namespace {
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
} // namespace

QByteArray DayRecordCsv::header()
{
    return QByteArrayLiteral("date,work_seconds,slack_seconds,earned") + kLineEnd;
}

QByteArray DayRecordCsv::field(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const bool quoted =
        bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n');
    if (!quoted)
        return bytes;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    bytes.replace('"', QByteArrayLiteral("\"\""));
    return '"' + bytes + '"';
}

QByteArray DayRecordCsv::line(const DayRecord &day)
{
    QByteArray out = field(day.date);
    out += ',';
    out += QByteArray::number(day.workDuration);
    out += ',';
    out += QByteArray::number(day.fishDuration);
    out += ',';
    // MoneyFormat writes digits and "." only, whatever the locale.
    out += MoneyFormat::fixed(day.earned, kMoneyDecimals).toLatin1();
    out += kLineEnd;
    return out;
}

QByteArray DayRecordCsv::document(const QList<DayRecord> &days)
{
    QByteArray out = header();
    // A size guess of 48 bytes a line to save reallocations; longer lines still fit, as the array
    // grows.
    out.reserve(out.size() + days.size() * 48);
    for (const DayRecord &day : days)
        out += line(day);
    return out;
}
