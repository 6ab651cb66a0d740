#pragma once

#include "features/home/SummaryRow.h"
#include "session/AppProvider.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/ScreenViewModel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The clock-out dialog: today's and this month's figures, live while it is open (the day goes
// on counting until the confirmation), and the confirmation that settles the day.
class SettlementViewModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppProvider *app MEMBER m_app NOTIFY appChanged REQUIRED)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY analyticsChanged REQUIRED)
    Q_PROPERTY(QString title READ title NOTIFY rowsChanged)
    Q_PROPERTY(QList<SummaryRow> rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY rowsChanged)
    Q_PROPERTY(QString continueText READ continueText NOTIFY rowsChanged)

public:
    explicit SettlementViewModel(QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QList<SummaryRow> rows() const { return m_rows; }
    [[nodiscard]] QString confirmText() const { return m_confirmText; }
    [[nodiscard]] QString continueText() const { return m_continueText; }

    // Sends "off_work_dialog" and shows the figures, following them until close().
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    // Settles the day; called after the dialog has closed.
    Q_INVOKABLE void confirm();

signals:
    void appChanged();
    void analyticsChanged();
    void opened();
    void rowsChanged();

protected:
    void retranslate() override;

private:
    void build();

    bool m_shown = false;
    QPointer<AppProvider> m_app;
    QPointer<AnalyticsService> m_analytics;
    QString m_title, m_confirmText, m_continueText;
    QList<SummaryRow> m_rows;
};
