#include "ui/shell/PageTable.h"

#include <QHash>

QUrl PageTable::url(const QString &page)
{
    // Type name -> folder under the module's root.
    static const QHash<QString, QString> folders{
        {QStringLiteral("MainScreen"), QStringLiteral("ui/shell")},
        {QStringLiteral("HomePage"), QStringLiteral("features/home")},
        {QStringLiteral("SettingsPage"), QStringLiteral("features/settings")},
        {QStringLiteral("ConfigPage"), QStringLiteral("features/config")},
        {QStringLiteral("AlarmSettingsPage"), QStringLiteral("features/alarm")},
        {QStringLiteral("FeedbackPage"), QStringLiteral("features/feedback")},
        // History screens
        {QStringLiteral("WorkRecordsPage"), QStringLiteral("features/records")},
        {QStringLiteral("WorkSummaryPage"), QStringLiteral("features/summary")},
        {QStringLiteral("AchievementsPage"), QStringLiteral("features/achievements")},
        {QStringLiteral("BattleCardPage"), QStringLiteral("features/sharecard")},
    };
    const auto it = folders.constFind(page);
    if (it != folders.constEnd())
        return QUrl(QStringLiteral("qrc:/qt/qml/Quillo/%1/%2.qml").arg(*it, page));
    return {};
}
