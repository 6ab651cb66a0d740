/*
 * A list model without data of its own: row count, values and role names are asked of the screen's
 * view model, and refresh() tells the views to read the rows again.
 */
#include "features/achievements/AchievementBadges.h"

#include "features/achievements/AchievementsModel.h"

// Runs while the screen is still being constructed, as its member, so the screen may be stored
// here but not asked for anything yet.
AchievementBadges::AchievementBadges(AchievementsModel &screen)
    : QAbstractListModel(&screen), m_screen(screen)
{}

int AchievementBadges::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_screen.badgeCount();
}

QVariant AchievementBadges::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return m_screen.badgeData(index.row(), role);
}

QHash<int, QByteArray> AchievementBadges::roleNames() const
{
    return AchievementsModel::badgeRoleNames();
}

void AchievementBadges::refresh()
{
    const int rows = rowCount();
    // An empty list has no last index to report.
    if (rows > 0)
        emit dataChanged(index(0), index(rows - 1));
}
