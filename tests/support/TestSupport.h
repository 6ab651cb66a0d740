#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace TestSupport {
// A local date-time from its parts, for readable test tables.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Writes days day rows from first on into the ledger at dbPath (schema already there), in
// one transaction: work 6 h + i % 3600 s, slacking 1 h + i % 600 s, earned(i) yuan.
void fillDays(const QString &dbPath, QDate first, int days,
              const std::function<double(int)> &earned);
} // namespace TestSupport
