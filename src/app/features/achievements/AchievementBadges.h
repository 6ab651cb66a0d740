#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class AchievementsModel;

// The achievements screen's badges as a list for the grid: one row per achievement of the
// table. The screen's view model answers for each row; this only hands its answers on.
class AchievementBadges : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit AchievementBadges(AchievementsModel &screen);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Every row may read differently (unlocked, or another language).
    void refresh();

private:
    AchievementsModel &m_screen;
};
