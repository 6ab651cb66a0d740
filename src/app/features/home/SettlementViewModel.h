#pragma once

#include "features/home/SummaryRow.h"
#include "session/AppProvider.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/ScreenViewModel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The clock-out dialog: today's and this month's figures, frozen when it opens, and the
// confirmation that settles the day.
class SettlementViewModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppProvider *app MEMBER m_app NOTIFY appChanged REQUIRED)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY analyticsChanged REQUIRED)
    Q_PROPERTY(QString title READ title NOTIFY opened)
    Q_PROPERTY(QList<SummaryRow> rows READ rows NOTIFY opened)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY opened)
    Q_PROPERTY(QString continueText READ continueText NOTIFY opened)

public:
    explicit SettlementViewModel(QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QList<SummaryRow> rows() const { return m_rows; }
    [[nodiscard]] QString confirmText() const { return m_confirmText; }
    [[nodiscard]] QString continueText() const { return m_continueText; }

    // Sends "off_work_dialog" and takes the figures and texts of this moment.
    Q_INVOKABLE void open();
    // Settles the day; called after the dialog has closed.
    Q_INVOKABLE void confirm();

signals:
    void appChanged();
    void analyticsChanged();
    void opened();

private:
    QPointer<AppProvider> m_app;
    QPointer<AnalyticsService> m_analytics;
    QString m_title, m_confirmText, m_continueText;
    QList<SummaryRow> m_rows;
};
