#pragma once

#include "achievements/AchievementTracker.h"
#include "i18n/LocaleProvider.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The achievements screen: one row per achievement of the table, in table order, marked
// unlocked when the tracker's unlocked set holds its id. Ids that the table does not know
// count nowhere. Follows the tracker and the language as they change; reads nothing and
// writes nothing of its own.
class AchievementsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(AchievementTracker *tracker READ tracker WRITE setTracker NOTIFY trackerChanged)
    Q_PROPERTY(LocaleProvider *locale READ locale WRITE setLocale NOTIFY localeChanged)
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
    };

    explicit AchievementsModel(QObject *parent = nullptr);

    [[nodiscard]] AchievementTracker *tracker() const { return m_tracker; }
    void setTracker(AchievementTracker *tracker);
    [[nodiscard]] LocaleProvider *locale() const { return m_locale; }
    void setLocale(LocaleProvider *locale);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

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
    void localeChanged();
    void changed();

private:
    void refresh();
    [[nodiscard]] QString text(const QString &key, const QString &fallback) const;

    QPointer<AchievementTracker> m_tracker;
    QPointer<LocaleProvider> m_locale;
};
