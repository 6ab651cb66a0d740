#pragma once

#include "ui/shell/ScreenViewModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The alarm screen's two reminder switches. They live only as long as the screen (both off
// when it opens) and nothing is stored, scheduled or sent: switching one on only shows a
// tip that names the reminder.
class AlarmSettingsModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool clockIn READ clockIn NOTIFY switchesChanged)
    Q_PROPERTY(bool clockOut READ clockOut NOTIFY switchesChanged)
    // The tip's texts, read when it opens.
    Q_PROPERTY(QString tipTitle READ tipTitle NOTIFY tipRequested)
    Q_PROPERTY(QString tipText READ tipText NOTIFY tipRequested)
    Q_PROPERTY(QString tipButton READ tipButton NOTIFY tipRequested)

public:
    explicit AlarmSettingsModel(QObject *parent = nullptr);

    [[nodiscard]] bool clockIn() const { return m_clockIn; }
    [[nodiscard]] bool clockOut() const { return m_clockOut; }
    [[nodiscard]] QString tipTitle() const { return m_tipTitle; }
    [[nodiscard]] QString tipText() const { return m_tipText; }
    [[nodiscard]] QString tipButton() const { return m_tipButton; }

    Q_INVOKABLE void setClockIn(bool on);
    Q_INVOKABLE void setClockOut(bool on);

signals:
    void switchesChanged();
    // A switch went on: show the tip.
    void tipRequested();

private:
    void switched(bool &value, bool on, const QString &titleKey);

    bool m_clockIn = false;
    bool m_clockOut = false;
    QString m_tipTitle;
    QString m_tipText;
    QString m_tipButton;
};
