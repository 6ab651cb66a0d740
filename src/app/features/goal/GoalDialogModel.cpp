/*
 * Fills the goal dialog from the settings and turns its answer into a change of the daily goal.
 * Typed text and the clear button both end in apply(), which lets decide() choose between keeping,
 * clearing and setting. The settings object must be set before these calls.
 */
#include "features/goal/GoalDialogModel.h"

#include "core/MoneyFormat.h"
#include "session/UserSettings.h"

#include <cmath>

namespace {
// Any negative number would do, since decide() tests only the sign; a typed "-5" therefore clears
// the goal too.
constexpr double kClearMarker = -1.0;
}

GoalDialogModel::GoalDialogModel(QObject *parent) : QObject(parent) {}

QString GoalDialogModel::goalText(std::optional<double> goal)
{
    if (!goal)
        return {};
    return MoneyFormat::fixed(*goal, 0);
}

std::optional<double> GoalDialogModel::parseAmount(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // NaN must stop here: it is not below zero, so decide() would set it as the goal.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

GoalDialogModel::Decision GoalDialogModel::decide(std::optional<double> answer)
{
    if (!answer)
        return {Outcome::Keep, 0.0};
    if (*answer < 0)
        return {Outcome::Clear, 0.0};
    return {Outcome::Set, *answer};
}

void GoalDialogModel::snapshot()
{
    const std::optional<double> goal = m_settings->dailyGoal();
    m_initialText = goalText(goal);
    m_canClear = goal.has_value();
    emit snapshotChanged();
}

void GoalDialogModel::accept(const QString &text)
{
    apply(parseAmount(text));
}

void GoalDialogModel::clearGoal()
{
    apply(kClearMarker);
}

void GoalDialogModel::apply(std::optional<double> answer)
{
    const Decision decision = decide(answer);
    // Text that is no number, an empty field included, ends here and leaves the stored goal
    // untouched.
    if (decision.outcome == Outcome::Keep)
        return;
    m_settings->setDailyGoal(decision.outcome == Outcome::Clear ? std::nullopt
                                                                : std::optional(decision.amount));
}
