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
    // A screen reader names the page by its title.
    Accessible.name: LocaleProvider.texts.settings

    background: Item {}

    SettingsModel {
        id: settings
        settings: UserSettings
        locale: LocaleProvider
        notifications: NotificationService
        analytics: AnalyticsService
        urlOpener: UrlOpener
        snackBar: SnackBar
        loginStart: LoginStart
        app: AppProvider
    }

    UpdatePrompt {
        id: update
        objectName: "updatePrompt"
        analytics: AnalyticsService
        locale: LocaleProvider
        snackBar: SnackBar
        urlOpener: UrlOpener
        sentry: SentryService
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
        // While a transient message shows, the last row can still scroll clear of it.
        bottomPadding: SnackBar.shown ? 96 : 24
    }

    Flickable {
        id: flick
        objectName: "settingsFlick"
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
                        onClicked: Navigator.push(Pages.WorkRecordsPage)
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "achievementsEntry"
                        Layout.fillWidth: true
                        iconName: "emoji_events"
                        text: LocaleProvider.texts.achievements
                        onClicked: Navigator.push(Pages.AchievementsPage)
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "goalEntry"
                        Layout.fillWidth: true
                        iconName: "flag"
                        text: LocaleProvider.texts.setGoal
                        onClicked: root.openGoalDialog()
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
                        objectName: "awayEntry"
                        Layout.fillWidth: true
                        iconName: "snooze"
                        text: LocaleProvider.texts.awayDetection
                        // The current choice, or that this desktop cannot tell.
                        description: settings.awayText
                        enabled: settings.awayAvailable
                        onClicked: root.openAwaySheet()
                    }
                    // Desktop: only where there is a tray.
                    Divider {
                        visible: TrayIcon.available
                    }
                    SettingsTile {
                        objectName: "closeToTrayEntry"
                        visible: TrayIcon.available
                        Layout.fillWidth: true
                        iconName: "move_to_inbox"
                        text: LocaleProvider.texts.closeToTray
                        description: LocaleProvider.texts.closeToTrayDesc
                        isSwitch: true
                        isOn: UserSettings.closeToTray
                        onSwitched: on => settings.setCloseToTray(on)
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "startAtLoginEntry"
                        Layout.fillWidth: true
                        iconName: "power_settings_new"
                        text: LocaleProvider.texts.startAtLogin
                        description: LocaleProvider.texts.startAtLoginDesc
                        isSwitch: true
                        // What is on disk, read again after every change.
                        isOn: LoginStart.enabled
                        onSwitched: on => settings.setStartAtLogin(on)
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "configEntry"
                        Layout.fillWidth: true
                        iconName: "settings"
                        text: LocaleProvider.texts.configSettings
                        onClicked: Navigator.push(Pages.ConfigPage)
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "alarmEntry"
                        Layout.fillWidth: true
                        iconName: "access_alarm"
                        text: LocaleProvider.texts.alarmSettings
                        onClicked: Navigator.push(Pages.AlarmSettingsPage)
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "languageEntry"
                        Layout.fillWidth: true
                        iconName: "language"
                        text: LocaleProvider.texts.languageSettings
                        onClicked: root.openLanguageSheet()
                    }
                    Divider {}
                    SettingsTile {
                        objectName: "currencyEntry"
                        Layout.fillWidth: true
                        iconName: "attach_money"
                        text: LocaleProvider.texts.currencySettings
                        // The current choice.
                        description: settings.currencyText
                        onClicked: root.openCurrencySheet()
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
                        onClicked: Navigator.push(Pages.FeedbackPage)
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

    // The goal dialog and the language sheet are built when first opened.
    property GoalDialog goalDialog: null
    property LanguageSheet languageSheet: null
    property AwaySheet awaySheet: null
    property CurrencySheet currencySheet: null

    function openGoalDialog() {
        if (!goalDialog)
            goalDialog = goalDialogComponent.createObject(root) as GoalDialog
        goalDialog.open()
    }
    function openLanguageSheet() {
        if (!languageSheet)
            languageSheet = languageSheetComponent.createObject(root) as LanguageSheet
        languageSheet.open()
    }

    Component {
        id: goalDialogComponent
        GoalDialog {}
    }
    function openAwaySheet() {
        if (!awaySheet)
            awaySheet = awaySheetComponent.createObject(root) as AwaySheet
        awaySheet.open()
    }
    Component {
        id: awaySheetComponent
        AwaySheet {
            settingsModel: settings
        }
    }
    function openCurrencySheet() {
        if (!currencySheet)
            currencySheet = currencySheetComponent.createObject(root) as CurrencySheet
        currencySheet.open()
    }
    Component {
        id: currencySheetComponent
        CurrencySheet {
            settingsModel: settings
        }
    }
    Component {
        id: languageSheetComponent
        LanguageSheet {
            settingsModel: settings
        }
    }
}
