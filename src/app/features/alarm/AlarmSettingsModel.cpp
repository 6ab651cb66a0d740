#include "features/alarm/AlarmSettingsModel.h"

#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"

AlarmSettingsModel::AlarmSettingsModel(QObject *parent) : QObject(parent) {}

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
    const TextTable &table = m_locale ? m_locale->table() : TextTable::english();
    m_tipTitle = table.text(QStringLiteral("kindTips"));
    m_tipText = table.text(titleKey);
    m_tipButton = table.text(QStringLiteral("ok"));
    emit tipRequested();
}
