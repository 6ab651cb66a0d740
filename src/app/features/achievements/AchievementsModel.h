#pragma once

#include "achievements/AchievementTracker.h"
#include "features/achievements/AchievementBadges.h"
#include "ui/shell/ScreenViewModel.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The achievements screen: one badge per achievement of the table, in table order, marked
// unlocked when the tracker's unlocked set holds its id. Ids that the table does not know
// count nowhere. Follows the tracker and the language as they change; reads nothing and
// writes nothing of its own.
class AchievementsModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(
        AchievementTracker *tracker READ tracker WRITE setTracker NOTIFY trackerChanged REQUIRED)
    // The grid's rows.
    Q_PROPERTY(AchievementBadges *badges READ badges CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(QString backName READ backName NOTIFY changed)
    Q_PROPERTY(int unlockedCount READ unlockedCount NOTIFY changed)
    // Badges are a little wider than tall.
    Q_PROPERTY(qreal badgeAspect READ badgeAspect CONSTANT)
    Q_PROPERTY(QColor trophyColor READ trophyColor CONSTANT)
    Q_PROPERTY(QColor trophyGround READ trophyGround CONSTANT)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        DescriptionRole,
        IconRole,
        UnlockedRole,
        IconColorRole,
        NameColorRole,
        DescriptionColorRole,
        FillColorRole,
        BorderColorRole,
        // The description, then in words whether it is unlocked (locked badges show dimmed).
        AccessibleDescriptionRole,
    };

    explicit AchievementsModel(QObject *parent = nullptr);

    [[nodiscard]] AchievementTracker *tracker() const { return m_tracker; }
    void setTracker(AchievementTracker *tracker);
    [[nodiscard]] AchievementBadges *badges() { return &m_badges; }

    [[nodiscard]] int badgeCount() const;
    [[nodiscard]] QVariant badgeData(int row, int role) const;
    [[nodiscard]] static QHash<int, QByteArray> badgeRoleNames();

    [[nodiscard]] QString title() const;
    // "Unlocked 3 / 7".
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] QString backName() const;
    [[nodiscard]] int unlockedCount() const;
    [[nodiscard]] bool isUnlocked(int row) const;
    [[nodiscard]] static qreal badgeAspect() { return 1.05; }
    [[nodiscard]] static QColor accent();
    [[nodiscard]] static QColor trophyColor();
    [[nodiscard]] static QColor trophyGround();

signals:
    void trackerChanged();

protected:
    void retranslate() override { refresh(); }

private:
    void refresh();

    QPointer<AchievementTracker> m_tracker;
    AchievementBadges m_badges{*this};
};
