#pragma once

#include "session/WorkPhase.h"
#include "session/WorkStatus.h"

#include <QtQml/qqmlregistration.h>

// The session's states under their own names in QML (WorkStatus.working, WorkPhase.offWork),
// where views hand them to the theme for their colours.
namespace WorkStatusForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(WorkStatusNs)
QML_NAMED_ELEMENT(WorkStatus)
} // namespace WorkStatusForeign

namespace WorkPhaseForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(WorkPhaseNs)
QML_NAMED_ELEMENT(WorkPhase)
} // namespace WorkPhaseForeign
