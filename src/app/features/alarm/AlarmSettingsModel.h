#pragma once

#include "ui/shell/ScreenViewModel.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class UserSettings;
Q_MOC_INCLUDE("session/UserSettings.h")

// The alarm screen: the stored clock-in and clock-out reminder switches and the days of the
// week they ring on (the session's ClockReminders times them). Switching a reminder on shows
// a tip that names it.
class AlarmSettingsModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        UserSettings *settings READ settings WRITE setSettings NOTIFY settingsChanged REQUIRED)
    Q_PROPERTY(bool clockIn READ clockIn NOTIFY switchesChanged)
    Q_PROPERTY(bool clockOut READ clockOut NOTIFY switchesChanged)
    // Monday first: {day (1 = Monday), text (short), name (full), on}.
    Q_PROPERTY(QVariantList days READ days NOTIFY daysChanged)
    // Notifications are off in the settings: no reminder can ring, and the screen says so.
    Q_PROPERTY(bool notificationsOff READ notificationsOff NOTIFY notificationsOffChanged)
    // The tip's texts, read when it opens.
    Q_PROPERTY(QString tipTitle READ tipTitle NOTIFY tipRequested)
    Q_PROPERTY(QString tipText READ tipText NOTIFY tipRequested)
    Q_PROPERTY(QString tipButton READ tipButton NOTIFY tipRequested)

public:
    explicit AlarmSettingsModel(QObject *parent = nullptr);

    [[nodiscard]] UserSettings *settings() const { return m_settings; }
    void setSettings(UserSettings *settings);

    [[nodiscard]] bool clockIn() const;
    [[nodiscard]] bool clockOut() const;
    [[nodiscard]] QVariantList days() const;
    [[nodiscard]] bool notificationsOff() const;
    [[nodiscard]] QString tipTitle() const { return m_tipTitle; }
    [[nodiscard]] QString tipText() const { return m_tipText; }
    [[nodiscard]] QString tipButton() const { return m_tipButton; }

    Q_INVOKABLE void setClockIn(bool on);
    Q_INVOKABLE void setClockOut(bool on);
    // day: 1 (Monday) to 7 (Sunday).
    Q_INVOKABLE void setDay(int day, bool on);

signals:
    void settingsChanged();
    void switchesChanged();
    void daysChanged();
    void notificationsOffChanged();
    // A switch went on: show the tip.
    void tipRequested();

protected:
    void retranslate() override { emit daysChanged(); }

private:
    void switchedOn(const QString &titleKey);

    QPointer<UserSettings> m_settings;
    QString m_tipTitle;
    QString m_tipText;
    QString m_tipButton;
};
