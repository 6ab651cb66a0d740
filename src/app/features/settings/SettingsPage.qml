pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The settings tab: the hub of every secondary screen, in three sections (data and goals,
// preferences, about), and the privacy and notification switches.
Page {
    id: root
    objectName: "settingsPage"

    background: Item {}

    SettingsModel {
        id: settings
        settings: UserSettings
        locale: LocaleProvider
        notifications: NotificationService
        analytics: AnalyticsService
        urlOpener: UrlOpener
        snackBar: SnackBar
    }

    UpdatePrompt {
        id: update
        objectName: "updatePrompt"
        analytics: AnalyticsService
        locale: LocaleProvider
        snackBar: SnackBar
        urlOpener: UrlOpener
    }

    header: Item {
        implicitHeight: 72
        Label {
            anchors.centerIn: parent
            text: LocaleProvider.texts.settings
            font: AppTheme.font("titleLarge")
            color: AppTheme.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 66
        implicitHeight: 1
        color: AppTheme.outline
    }

    CentredColumn {
        id: place
        viewportWidth: flick.width
        viewportHeight: flick.height
        contentHeight: content.implicitHeight
        margin: 24
        padding: 8
        bottomPadding: 24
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
            width: place.width
            x: place.x
            y: place.y
            spacing: 10

            SectionCaption {
                text: LocaleProvider.texts.dataSection
            }
            AppCard {
                Layout.fillWidth: true
                implicitHeight: dataList.implicitHeight + 12
                ColumnLayout {
                    id: dataList
                    anchors.fill: parent
                    anchors.margins: 6
                    spacing: 0
                    SettingsTile {
                        objectName: "workRecordsEntry"
                        Layout.fillWidth: true
                        iconName: "work_history"
                        text: LocaleProvider.texts.workRecords
                        onClicked: Navigator.push("WorkRecordsPage")
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "achievementsEntry"
                        Layout.fillWidth: true
                        iconName: "emoji_events"
                        text: LocaleProvider.texts.achievements
                        onClicked: Navigator.push("AchievementsPage")
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "goalEntry"
                        Layout.fillWidth: true
                        iconName: "flag"
                        text: LocaleProvider.texts.setGoal
                        onClicked: goalDialog.open()
                    }
                }
            }

            SectionCaption {
                text: LocaleProvider.texts.prefSection
                Layout.topMargin: 8
            }
            AppCard {
                Layout.fillWidth: true
                implicitHeight: prefList.implicitHeight + 12
                ColumnLayout {
                    id: prefList
                    anchors.fill: parent
                    anchors.margins: 6
                    spacing: 0
                    SettingsTile {
                        objectName: "privacyEntry"
                        Layout.fillWidth: true
                        iconName: "visibility_off"
                        text: LocaleProvider.texts.privacyMode
                        description: LocaleProvider.texts.privacyModeDesc
                        isSwitch: true
                        isOn: UserSettings.privacyMode
                        onSwitched: on => settings.setPrivacyMode(on)
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "notificationsEntry"
                        Layout.fillWidth: true
                        iconName: "notifications_none"
                        text: LocaleProvider.texts.notifications
                        description: LocaleProvider.texts.notificationsDesc
                        isSwitch: true
                        isOn: UserSettings.notificationsEnabled
                        onSwitched: on => settings.setNotificationsEnabled(on)
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "configEntry"
                        Layout.fillWidth: true
                        iconName: "settings"
                        text: LocaleProvider.texts.configSettings
                        onClicked: Navigator.push("ConfigPage")
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "alarmEntry"
                        Layout.fillWidth: true
                        iconName: "access_alarm"
                        text: LocaleProvider.texts.alarmSettings
                        onClicked: Navigator.push("AlarmSettingsPage")
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "languageEntry"
                        Layout.fillWidth: true
                        iconName: "language"
                        text: LocaleProvider.texts.languageSettings
                        onClicked: languageSheet.open()
                    }
                }
            }

            SectionCaption {
                text: LocaleProvider.texts.aboutSection
                Layout.topMargin: 8
            }
            AppCard {
                Layout.fillWidth: true
                implicitHeight: aboutList.implicitHeight + 12
                ColumnLayout {
                    id: aboutList
                    anchors.fill: parent
                    anchors.margins: 6
                    spacing: 0
                    SettingsTile {
                        objectName: "rateEntry"
                        Layout.fillWidth: true
                        iconName: "star_outline"
                        text: LocaleProvider.texts.rateApp
                        onClicked: settings.rateApp()
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "feedbackEntry"
                        Layout.fillWidth: true
                        iconName: "feedback"
                        text: LocaleProvider.texts.feedback
                        onClicked: Navigator.push("FeedbackPage")
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "updateEntry"
                        Layout.fillWidth: true
                        iconName: "system_update"
                        text: LocaleProvider.texts.updateSettings
                        onClicked: update.check()
                    }
                }
            }
        }
    }

    UpdateDialogs {
        prompt: update
    }

    GoalDialog {
        id: goalDialog
    }

    // The language sheet: rises from the bottom edge, neither row marked as current.
    Popup {
        id: languageSheet
        objectName: "languageSheet"
        parent: Overlay.overlay
        modal: true
        focus: true
        width: Math.min(480, parent.width)
        x: (parent.width - width) / 2
        y: parent.height - height
        padding: 12
        bottomPadding: 20

        background: Rectangle {
            color: AppTheme.surface
            radius: AppTheme.dialogRadius
            border.width: 1
            border.color: AppTheme.outline
            Rectangle {
                // Square off the bottom corners against the window edge.
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
        Overlay.modal: Rectangle {
            color: AppTheme.scrim
        }
        enter: Transition {
            NumberAnimation { property: "y"; from: languageSheet.parent.height; to: languageSheet.parent.height - languageSheet.height; duration: 200; easing.type: Easing.OutCubic }
        }
        exit: Transition {
            NumberAnimation { property: "y"; to: languageSheet.parent.height; duration: 160 }
        }

        contentItem: ColumnLayout {
            spacing: 0
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 10
                implicitWidth: 36
                implicitHeight: 4
                radius: 2
                color: AppTheme.outline
            }
            Repeater {
                model: settings.languages
                SettingsTile {
                    required property string modelData
                    objectName: "language_" + modelData
                    Layout.fillWidth: true
                    iconName: "translate"
                    text: LocaleProvider.texts[settings.languageLabelKey(modelData)]
                    onClicked: {
                        settings.chooseLanguage(modelData)
                        languageSheet.close()
                    }
                }
            }
        }
    }
}
