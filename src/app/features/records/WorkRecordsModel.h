#pragma once

#include "session/WorkHistory.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/ScreenViewModel.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The work records screen: every month with a recorded day, newest first. The months are
// read once, just after the screen is built (so its busy state shows first); a failed read
// shows the failure instead of staying busy.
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
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString backName READ backName NOTIFY changed)

public:
    explicit WorkRecordsModel(QObject *parent = nullptr);

    [[nodiscard]] bool empty() const { return !loading() && !loadFailed() && m_months.isEmpty(); }
    [[nodiscard]] bool hasMonths() const { return !m_months.isEmpty(); }
    // Month keys "yyyy-MM", newest first.
    [[nodiscard]] QStringList months() const { return m_months; }

    [[nodiscard]] QString title() const { return text(QStringLiteral("workRecords")); }
    [[nodiscard]] QString emptyText() const { return text(QStringLiteral("noWorkRecordData")); }
    [[nodiscard]] QString subtitle() const { return text(QStringLiteral("monthlySummary")); }
    [[nodiscard]] QString backName() const { return text(QStringLiteral("back")); }

    // 2025-03 reads "2025 年 03 月" in Chinese, "March 2025" in English.
    Q_INVOKABLE static QString monthTitle(const QString &monthKey, bool isZh);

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
    QStringList m_months;
};
