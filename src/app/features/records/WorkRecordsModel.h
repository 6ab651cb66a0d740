#pragma once

#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"
#include "session/WorkHistory.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/Navigator.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The work records screen: every month with a recorded day, newest first. The months are
// read once, just after the screen is built (so its busy state shows first); a failed read
// shows the failure instead of staying busy.
class WorkRecordsModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(WorkHistory *history MEMBER m_history NOTIFY historyChanged)
    Q_PROPERTY(LocaleProvider *locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY analyticsChanged)
    Q_PROPERTY(Navigator *navigator MEMBER m_navigator NOTIFY navigatorChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    Q_PROPERTY(QString loadFailedTitle READ loadFailedTitle NOTIFY changed)
    Q_PROPERTY(QString loadFailedDetail READ loadFailedDetail NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool hasMonths READ hasMonths NOTIFY changed)
    Q_PROPERTY(QStringList months READ months NOTIFY changed)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString backName READ backName NOTIFY changed)

public:
    explicit WorkRecordsModel(QObject *parent = nullptr);

    [[nodiscard]] LocaleProvider *locale() const { return m_locale; }
    void setLocale(LocaleProvider *locale);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loadFailed() const { return m_failure.failed(); }
    [[nodiscard]] QString loadFailedTitle() const;
    [[nodiscard]] QString loadFailedDetail() const
    {
        return LocaleProvider::tableIn(m_locale).databaseFailure(m_failure);
    }
    [[nodiscard]] bool empty() const
    {
        return !m_loading && !m_failure.failed() && m_months.isEmpty();
    }
    [[nodiscard]] bool hasMonths() const { return !m_months.isEmpty(); }
    // Month keys "yyyy-MM", newest first.
    [[nodiscard]] QStringList months() const { return m_months; }

    [[nodiscard]] QString title() const { return text("workRecords"); }
    [[nodiscard]] QString emptyText() const { return text("noWorkRecordData"); }
    [[nodiscard]] QString subtitle() const { return text("monthlySummary"); }
    [[nodiscard]] QString backName() const;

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
    void localeChanged();
    void analyticsChanged();
    void navigatorChanged();
    void changed();

private:
    [[nodiscard]] QString text(const char *key) const;

    WorkHistory *m_history = nullptr;
    LocaleProvider *m_locale = nullptr;
    AnalyticsService *m_analytics = nullptr;
    Navigator *m_navigator = nullptr;
    bool m_loading = true;
    bool m_loadStarted = false;
    DatabaseFailure m_failure;
    QStringList m_months;
};
