#pragma once

#include <QDateTime>
#include <QString>

namespace TestSupport {
// A local date-time from its parts, for readable test tables.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
} // namespace TestSupport
