/*
 * Gives a status its stored word and its log form; a value outside the enum falls through to
 * "idle" as well.
 */
#include "session/WorkStatus.h"

QString workStatusName(WorkStatus status)
{
    switch (status) {
    case WorkStatus::working:
        return QStringLiteral("working");
    case WorkStatus::slacking:
        return QStringLiteral("slacking");
    case WorkStatus::idle:
        break;
    }
    return QStringLiteral("idle");
}

QString workStatusPrinted(WorkStatus status)
{
    return QStringLiteral("WorkStatus.") + workStatusName(status);
}
