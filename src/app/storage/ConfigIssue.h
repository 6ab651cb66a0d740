#pragma once

#include <QString>

// A value of the stored configuration that cannot be used: the field, and the value as the
// file holds it (a number out of bounds, a time that does not read as "HH:mm").
struct ConfigIssue {
    enum Field { Salary, WorkDays, WorkHours, WorkStartTime, WorkEndTime };

    Field field = Salary;
    QString value;

    friend bool operator==(const ConfigIssue &, const ConfigIssue &) = default;
};
