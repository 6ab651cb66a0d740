/*
 * Spells a work phase as text, bare or prefixed with "WorkPhase."; a value outside the enum reads
 * as working.
 */
#include "session/WorkPhase.h"

QString workPhaseName(WorkPhase phase)
{
    switch (phase) {
    case WorkPhase::beforeWork:
        return QStringLiteral("beforeWork");
    case WorkPhase::offWork:
        return QStringLiteral("offWork");
    case WorkPhase::working:
        break;
    }
    return QStringLiteral("working");
}

QString workPhasePrinted(WorkPhase phase)
{
    return QStringLiteral("WorkPhase.") + workPhaseName(phase);
}
