#pragma once

#include <QObject>
#include <QString>

// Names as stored and logged; QML reads derived booleans of the providers instead.
namespace WorkStatusNs {
Q_NAMESPACE
enum class WorkStatus { idle, working, slacking };
Q_ENUM_NS(WorkStatus)
} // namespace WorkStatusNs
using WorkStatus = WorkStatusNs::WorkStatus;

// "idle", "working", "slacking": the stored form.
[[nodiscard]] QString workStatusName(WorkStatus status);
// "WorkStatus.working": the form in log lines.
[[nodiscard]] QString workStatusPrinted(WorkStatus status);
