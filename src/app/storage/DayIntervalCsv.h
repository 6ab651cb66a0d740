#pragma once

#include "storage/DayInterval.h"

#include <QByteArray>
#include <QList>

// The day's stretches as CSV, beside the days' file: a header line
// "date,start,end,kind,seconds,money,edited", then one line per stretch in the order given, CRLF
// line ends, UTF-8 without a byte order mark (as DayRecordCsv). Start and end are ISO 8601 with
// the UTC offset in force at each instant ("2025-03-04T09:02:00+08:00"); kind is "work" or
// "slacking"; money has "." and five decimals, written from the ledger's whole units (exact);
// edited is "true" or "false".
class DayIntervalCsv {
public:
    [[nodiscard]] static QByteArray header();
    [[nodiscard]] static QByteArray line(const DayInterval &stretch);
    [[nodiscard]] static QByteArray document(const QList<DayInterval> &stretches);
    // An instant with its offset, to the second.
    [[nodiscard]] static QByteArray instant(qint64 ms, int offsetSeconds);
    // Whole 0.00001 units as a decimal with five places ("-0.00012").
    [[nodiscard]] static QByteArray money(qint64 units);
};
