#include "features/alarm/AlarmSettingsModel.h"

#include "i18n/TextTable.h"

AlarmSettingsModel::AlarmSettingsModel(QObject *parent) : ScreenViewModel(parent) {}

void AlarmSettingsModel::setClockIn(bool on)
{
    switched(m_clockIn, on, QStringLiteral("clockInReminder"));
}

void AlarmSettingsModel::setClockOut(bool on)
{
    switched(m_clockOut, on, QStringLiteral("clockOutReminder"));
}

void AlarmSettingsModel::switched(bool &value, bool on, const QString &titleKey)
{
    if (value == on)
        return;
    value = on;
    emit switchesChanged();
    if (!on)
        return;
    m_tipTitle = text(QStringLiteral("kindTips"));
    m_tipText = text(titleKey);
    m_tipButton = text(QStringLiteral("ok"));
    emit tipRequested();
}
