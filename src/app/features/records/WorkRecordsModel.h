#pragma once

#include "session/WorkHistory.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/ScreenViewModel.h"

#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The work records screen: every month with a recorded day, newest first, each with its
// earnings, working and slacking hours. The months are read once, just after the screen is
// built (so its busy state shows first); a failed read shows the failure instead of staying
// busy. A month's totals are read when its card is first made, so that ten years of days
// cost no more than the cards on screen.
class WorkRecordsModel : public ScreenViewModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(WorkHistory *history MEMBER m_history NOTIFY historyChanged REQUIRED)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY analyticsChanged REQUIRED)
    Q_PROPERTY(Navigator *navigator MEMBER m_navigator NOTIFY navigatorChanged REQUIRED)

    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool hasMonths READ hasMonths NOTIFY changed)
    Q_PROPERTY(QStringList months READ months NOTIFY changed)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // Counts every change of the texts (language, privacy), for the cards' bindings.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QString backName READ backName NOTIFY changed)

public:
    explicit WorkRecordsModel(QObject *parent = nullptr);

    [[nodiscard]] bool empty() const { return !loading() && !loadFailed() && m_months.isEmpty(); }
    [[nodiscard]] bool hasMonths() const { return !m_months.isEmpty(); }
    // Month keys "yyyy-MM", newest first.
    [[nodiscard]] QStringList months() const { return m_months; }

    [[nodiscard]] QString title() const { return text(QStringLiteral("workRecords")); }
    [[nodiscard]] QString emptyText() const { return text(QStringLiteral("noWorkRecordData")); }
    [[nodiscard]] QString backName() const { return text(QStringLiteral("back")); }

    // 2025-03 reads "2025 年 03 月" in Chinese, "March 2025" in English.
    Q_INVOKABLE static QString monthTitle(const QString &monthKey, bool isZh);
    [[nodiscard]] int revision() const { return m_revision; }
    // A month's card: {title, earnings, work, fish, description} in the UI's language, the
    // amounts through moneyFormat(): "Earnings ¥8,800", "Work Duration 176.0h", "Slacking
    // Duration 22.0h", the three joined as the description. revision only makes a view's
    // binding depend on it.
    Q_INVOKABLE QVariantMap card(const QString &monthKey, int revision = 0) const;

    // Reads the months (once; the screen is not refreshed when it comes back into view).
    void load();
    // Opens the summary of that month.
    Q_INVOKABLE void open(const QString &monthKey);
    Q_INVOKABLE void back();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void historyChanged();
    void analyticsChanged();
    void navigatorChanged();

private:
    WorkHistory *m_history = nullptr;
    AnalyticsService *m_analytics = nullptr;
    Navigator *m_navigator = nullptr;
    bool m_loadStarted = false;
    struct Totals {
        double earnings = 0;
        double workHours = 0;
        double fishHours = 0;
    };
    QStringList m_months;
    mutable QHash<QString, Totals> m_totals; // by month key, as read
    int m_revision = 0;
};
