/*
 * Turns the achievement table and the tracker's unlocked state into what the screen shows. A
 * change of the unlocked ids, of the tracker or of the language ends in refresh(), which makes the
 * badge list announce its rows and emits changed() for the texts and the count. The views then
 * come back through badgeData() and the getters, which work out their answers at each call, so no
 * result is cached here that could go stale.
 */
#include "features/achievements/AchievementsModel.h"

#include "achievements/GamificationService.h"
#include "i18n/TextTable.h"
#include "ui/theme/AppTheme.h"

namespace {
const QList<AchievementDef> &defs()
{
    return GamificationService::achievementDefs();
}
} // namespace

AchievementsModel::AchievementsModel(QObject *parent) : ScreenViewModel(parent) {}

void AchievementsModel::setTracker(AchievementTracker *tracker)
{
    if (tracker == m_tracker)
        return;
    // The member and the new tracker are both handed to follow(); this has to come before the
    // signals below, whose receivers read the member.
    follow(m_tracker, tracker, &AchievementTracker::unlockedIdsChanged,
           &AchievementsModel::refresh);
    emit trackerChanged();
    refresh();
}

void AchievementsModel::refresh()
{
    // The badge rows belong to a model of their own and are not covered by changed(), so both have
    // to be told.
    m_badges.refresh();
    emit changed();
}

int AchievementsModel::badgeCount() const
{
    return int(defs().size());
}

bool AchievementsModel::isUnlocked(int row) const
{
    // Without a tracker, or for a row outside the table, the answer is false. The QPointer also
    // reads as null once the tracker has been destroyed.
    return m_tracker && row >= 0 && row < defs().size() &&
           m_tracker->gamification().isUnlocked(defs().at(row).id);
}

int AchievementsModel::unlockedCount() const
{
    // Counts table rows rather than the tracker's ids, so the count cannot exceed the total shown
    // beside it.
    int count = 0;
    for (int row = 0; row < defs().size(); ++row)
        count += isUnlocked(row) ? 1 : 0;
    return count;
}

QString AchievementsModel::title() const
{
    return text(QStringLiteral("achievements"));
}

QString AchievementsModel::progressText() const
{
    const TextTable &table = textTable();
    const qint64 total = defs().size();
    // A text table without this key gets a fixed Chinese text with the same two numbers: 3 of 7
    // gives "已解锁 3 / 7".
    if (!table.contains(QStringLiteral("achievementProgress")))
        return QStringLiteral("已解锁 %1 / %2").arg(unlockedCount()).arg(total);
    return table.achievementProgress(unlockedCount(), total);
}

QString AchievementsModel::backName() const
{
    return textTable().textOr(QStringLiteral("back"), QString());
}

QColor AchievementsModel::accent()
{
    // Fixed, not taken from the theme; the value is read as AARRGGBB, so the leading FF makes it
    // opaque.
    return QColor::fromRgba(0xFF3DDC97);
}

QColor AchievementsModel::trophyColor()
{
    return AppTheme::shown().secondary;
}

QColor AchievementsModel::trophyGround()
{
    return AppTheme::withAlpha(AppTheme::shown().secondary, 0.15);
}

QVariant AchievementsModel::badgeData(int row, int role) const
{
    // A row outside the table gives an invalid QVariant, as an unknown role does below.
    if (row < 0 || row >= defs().size())
        return {};
    const AchievementDef &def = defs().at(row);
    const bool unlocked = isUnlocked(row);
    const AppTheme &theme = AppTheme::shown();
    switch (role) {
    case IdRole:
        return def.id;
    case NameRole:
        // The id stands in for a missing title, so a badge is not left nameless; a missing
        // description stays empty.
        return textTable().textOr(def.titleKey, def.id);
    case DescriptionRole:
        return textTable().textOr(def.descKey, QString());
    case IconRole:
        // The achievement's own icon appears only once it is unlocked.
        return unlocked ? def.icon : QStringLiteral("lock_outline");
    case UnlockedRole:
        return unlocked;
    case IconColorRole:
        // The theme's outline is a faint hairline; the lock takes a muted grey that still shows.
        return unlocked ? accent() : AppTheme::withAlpha(theme.onSurfaceVariant, 0.6);
    case NameColorRole:
        return unlocked ? theme.onSurface : theme.onSurfaceVariant;
    case DescriptionColorRole:
        return theme.onSurfaceVariant;
    case FillColorRole:
        return unlocked ? AppTheme::withAlpha(accent(), 0.10) : theme.surfaceHigh;
    case BorderColorRole:
        return unlocked ? AppTheme::withAlpha(accent(), 0.35) : theme.outline;
    case AccessibleDescriptionRole:
        return textTable().textOr(def.descKey, QString()) + QStringLiteral(" · ") +
               text(unlocked ? QStringLiteral("badgeUnlocked") : QStringLiteral("badgeLocked"));
    default:
        return {};
    }
}

QHash<int, QByteArray> AchievementsModel::badgeRoleNames()
{
    // QML delegates find the values by these names, so a name changed here has to change there
    // too.
    return {{IdRole, "achievementId"},
            {NameRole, "name"},
            {DescriptionRole, "description"},
            {IconRole, "icon"},
            {UnlockedRole, "unlocked"},
            {IconColorRole, "iconColor"},
            {NameColorRole, "nameColor"},
            {DescriptionColorRole, "descriptionColor"},
            {FillColorRole, "fillColor"},
            {BorderColorRole, "borderColor"},
            {AccessibleDescriptionRole, "accessibleDescription"}};
}
