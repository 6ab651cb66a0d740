#pragma once

#include "storage/DayRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The daily ledger as CSV (RFC 4180): a header line "date,work_seconds,slack_seconds,earned",
// then one line per day in the order given, each line ended by CRLF, UTF-8 without a byte
// order mark. Numbers never follow the locale: whole seconds, and the earnings with "." and
// exactly five decimals (the ledger keeps money to five decimals).
class DayRecordCsv {
public:
    static constexpr int kMoneyDecimals = 5;

    [[nodiscard]] static QByteArray header();
    [[nodiscard]] static QByteArray line(const DayRecord &day);
    [[nodiscard]] static QByteArray document(const QList<DayRecord> &days);
    // A field as RFC 4180 writes it: in double quotes, with inner quotes doubled, when it
    // holds a comma, a quote or a line break; as it is otherwise.
    [[nodiscard]] static QByteArray field(const QString &text);
};
