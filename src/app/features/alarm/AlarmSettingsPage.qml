pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The clock-in and clock-out reminder switches and the work days they ring on, as stored.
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
        settings: UserSettings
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
        viewportWidth: flick.width
        viewportHeight: flick.height
        contentHeight: content.implicitHeight
        margin: 24
        padding: 8
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: place.extent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            x: place.x
            y: place.y
            width: place.width
            spacing: 10

            AppCard {
                Layout.fillWidth: true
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

            Label {
                objectName: "notificationsOffNote"
                visible: alarms.notificationsOff
                Layout.fillWidth: true
                leftPadding: 6
                text: LocaleProvider.texts.remindersNeedNotifications
                font: AppTheme.font("bodySmall")
                color: AppTheme.onSurfaceVariant
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            SectionCaption {
                text: LocaleProvider.texts.reminderDays
                Layout.topMargin: 8
            }
            AppCard {
                Layout.fillWidth: true
                implicitHeight: dayRows.implicitHeight + 28

                ColumnLayout {
                    id: dayRows
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 10

                    Label {
                        Layout.fillWidth: true
                        text: LocaleProvider.texts.reminderDaysDesc
                        font: AppTheme.font("bodySmall")
                        color: AppTheme.onSurfaceVariant
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8

                        // Seven fixed buttons reading the list, so that a toggle keeps
                        // the focus where it is (a new list would build new ones).
                        Repeater {
                            model: 7
                            AppButton {
                                id: dayButton
                                required property int index
                                readonly property var day: alarms.days[index]
                                objectName: "reminderDay" + day.day
                                checkable: true
                                checked: day.on
                                kind: checked ? ButtonStyle.Filled : ButtonStyle.Tonal
                                // A week in one row on the usual column: narrower than the
                                // theme's buttons.
                                implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
                                implicitHeight: 40
                                leftPadding: 12
                                rightPadding: 12
                                text: day.text
                                // The short label is read out whole, with the state.
                                Accessible.name: day.name
                                Accessible.checkable: true
                                Accessible.checked: checked
                                onToggled: {
                                    alarms.setDay(day.day, checked)
                                    // The button shows the stored day, not its own state.
                                    checked = Qt.binding(() => dayButton.day.on)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    MessageDialog {
        id: tip
        objectName: "alarmTip"
    }
}
