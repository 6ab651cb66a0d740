pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The settings tab: goal, switches, configuration and language.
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
                        iconName: "tune"
                        text: LocaleProvider.texts.configSettings
                        onClicked: Navigator.push("ConfigPage")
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
        }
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
