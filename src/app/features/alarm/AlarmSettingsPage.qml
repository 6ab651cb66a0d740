pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// Clock-in and clock-out reminder switches; both start off on every visit.
Page {
    id: root
    objectName: "alarmSettingsPage"
    // A screen reader names the page by its title.
    Accessible.name: LocaleProvider.texts.alarmSettings

    background: Rectangle {
        color: AppTheme.background
    }

    AlarmSettingsModel {
        id: alarms
        objectName: "alarmSettingsModel"
        locale: LocaleProvider
        onTipRequested: {
            tip.title = alarms.tipTitle
            tip.message = alarms.tipText
            tip.buttonText = alarms.tipButton
            tip.open()
        }
    }

    header: PageTitleBar {
        title: LocaleProvider.texts.alarmSettings
        backName: "alarmBack"
        onBack: Navigator.pop()
    }

    CentredColumn {
        id: place
        viewportWidth: root.availableWidth
        viewportHeight: root.availableHeight
        contentHeight: card.implicitHeight
        margin: 24
        padding: 8
    }

    AppCard {
        id: card
        x: place.x
        y: place.y
        width: place.width
        implicitHeight: rows.implicitHeight + 12

        ColumnLayout {
            id: rows
            anchors.fill: parent
            anchors.margins: 6
            spacing: 0

            SettingsTile {
                objectName: "clockInEntry"
                Layout.fillWidth: true
                iconName: "login"
                text: LocaleProvider.texts.clockInReminder
                isSwitch: true
                isOn: alarms.clockIn
                onSwitched: on => alarms.setClockIn(on)
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 66
                implicitHeight: 1
                color: AppTheme.outline
            }
            SettingsTile {
                objectName: "clockOutEntry"
                Layout.fillWidth: true
                iconName: "offline_pin"
                text: LocaleProvider.texts.clockOutReminder
                isSwitch: true
                isOn: alarms.clockOut
                onSwitched: on => alarms.setClockOut(on)
            }
        }
    }

    MessageDialog {
        id: tip
        objectName: "alarmTip"
    }
}
