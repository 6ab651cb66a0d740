#pragma once

#include "features/home/SummaryRow.h"
#include "session/AppProvider.h"
#include "ui/shell/ScreenViewModel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The slacking bill: what today's slacking was worth and what it would buy, kept live while
// the dialog is open (it stands over the ticking home screen). Privacy mode hides its money.
class FishBillViewModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppProvider *app MEMBER m_app NOTIFY appChanged REQUIRED)
    Q_PROPERTY(QString title READ title NOTIFY rowsChanged)
    Q_PROPERTY(QList<SummaryRow> rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString okText READ okText NOTIFY rowsChanged)

public:
    explicit FishBillViewModel(QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QList<SummaryRow> rows() const { return m_rows; }
    [[nodiscard]] QString okText() const { return m_okText; }

    Q_INVOKABLE void open();
    // The dialog closed: the figures stop following the day.
    Q_INVOKABLE void close();

signals:
    void appChanged();
    void opened();
    void rowsChanged();

protected:
    void retranslate() override;

private:
    void build();

    bool m_shown = false;
    QPointer<AppProvider> m_app;
    QString m_title, m_okText;
    QList<SummaryRow> m_rows;
};
