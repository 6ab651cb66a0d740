#pragma once

#include "features/home/SummaryRow.h"
#include "session/AppProvider.h"
#include "ui/shell/ScreenViewModel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The slacking bill: what today's slacking was worth and what it would buy, computed when
// the dialog opens and frozen while it is open. Privacy mode does not mask it.
class FishBillViewModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppProvider *app MEMBER m_app NOTIFY appChanged REQUIRED)
    Q_PROPERTY(QString title READ title NOTIFY opened)
    Q_PROPERTY(QList<SummaryRow> rows READ rows NOTIFY opened)
    Q_PROPERTY(QString okText READ okText NOTIFY opened)

public:
    explicit FishBillViewModel(QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QList<SummaryRow> rows() const { return m_rows; }
    [[nodiscard]] QString okText() const { return m_okText; }

    Q_INVOKABLE void open();

signals:
    void appChanged();
    void opened();

private:
    QPointer<AppProvider> m_app;
    QString m_title, m_okText;
    QList<SummaryRow> m_rows;
};
