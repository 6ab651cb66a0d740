/*
 * Defines the phases of a working day, makes them known to Qt's meta-object system and declares
 * their text forms.
 */
#pragma once

#include <QObject>
#include <QString>

namespace WorkPhaseNs {
Q_NAMESPACE
enum class WorkPhase { beforeWork, working, offWork };
Q_ENUM_NS(WorkPhase)
} // namespace WorkPhaseNs
using WorkPhase = WorkPhaseNs::WorkPhase;

// "beforeWork", "working", "offWork"
[[nodiscard]] QString workPhaseName(WorkPhase phase);
// "WorkPhase.beforeWork"
[[nodiscard]] QString workPhasePrinted(WorkPhase phase);
