pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// Salary and working time. Every edit goes into the form as it is made (ConfigForm holds the
// one copy); a save that wrote the configuration, or the back arrow, finishes the screen: at
// the first launch the shell replaces it, pushed from the settings it closes.
Page {
    id: root
    objectName: "configPage"

    // The time wheel is built when first opened.
    property TimePickerWheel picker: null

    function pickTime(end: bool) {
        if (!picker)
            picker = pickerComponent.createObject(root) as TimePickerWheel
        picker.end = end
        picker.initialText = end ? form.workEndTime : form.workStartTime
        picker.open()
    }

    background: Rectangle {
        color: AppTheme.background
    }

    ConfigForm {
        id: form
        provider: AppProvider
        analytics: AnalyticsService
        launchState: LaunchState
        navigator: Navigator
        locale: LocaleProvider
    }

    header: Item {
        implicitHeight: 64
        ToolButton {
            id: configBack
            objectName: "configBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: LocaleProvider.texts.back
            focusPolicy: Qt.StrongFocus
            onClicked: form.finish()
            FocusRing {
                control: configBack
                radius: width / 2
            }
            contentItem: AppIcon {
                name: "arrow_back"
                size: 24
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        Label {
            anchors.centerIn: parent
            text: LocaleProvider.texts.configSettings
            font: AppTheme.font("titleLarge")
            color: AppTheme.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    CentredColumn {
        id: place
        viewportWidth: flick.width
        viewportHeight: flick.height
        contentHeight: content.implicitHeight
        margin: 24
        padding: 16
        bottomPadding: 32
        centring: CentredColumn.Always
        raise: 24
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
            spacing: 20

            AppCard {
                Layout.fillWidth: true
                implicitHeight: fields.implicitHeight + 40

                ColumnLayout {
                    id: fields
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 12

                    FormField {
                        id: salary
                        objectName: "salaryField"
                        Layout.fillWidth: true
                        label: LocaleProvider.texts.salary
                        iconName: "payments"
                        numeric: true
                        text: form.salaryText
                        onTextChanged: form.salaryText = text
                        errorText: form.salaryError
                    }
                    FormField {
                        id: workDays
                        objectName: "workDaysField"
                        Layout.fillWidth: true
                        label: LocaleProvider.texts.workDays
                        iconName: "calendar_today"
                        numeric: true
                        text: form.workDaysText
                        onTextChanged: form.workDaysText = text
                        errorText: form.workDaysError
                    }
                    FormField {
                        id: workHours
                        objectName: "workHoursField"
                        Layout.fillWidth: true
                        label: LocaleProvider.texts.workHours
                        iconName: "schedule"
                        numeric: true
                        text: form.workHoursText
                        onTextChanged: form.workHoursText = text
                        errorText: form.workHoursError
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        FormField {
                            id: startTime
                            objectName: "startTimeField"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: LocaleProvider.texts.workStartTime
                            iconName: "access_time"
                            readOnly: true
                            text: form.workStartTime
                            onTextChanged: form.workStartTime = text
                            errorText: form.workStartTimeError
                            onTapped: root.pickTime(false)
                        }
                        FormField {
                            id: endTime
                            objectName: "endTimeField"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: LocaleProvider.texts.workEndTime
                            iconName: "access_time_filled"
                            readOnly: true
                            text: form.workEndTime
                            onTextChanged: form.workEndTime = text
                            errorText: form.workEndTimeError
                            onTapped: root.pickTime(true)
                        }
                    }
                }
            }

            Label {
                objectName: "configSaveError"
                Layout.fillWidth: true
                visible: form.saveError !== ""
                text: form.saveError
                wrapMode: Text.Wrap
                font: AppTheme.font("bodyMedium")
                color: AppTheme.error
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }

            AppButton {
                objectName: "saveConfig"
                Layout.fillWidth: true
                implicitHeight: 52
                iconName: "save"
                text: LocaleProvider.texts.saveConfig
                onClicked: form.save()
            }
        }
    }

    Component {
        id: pickerComponent
        TimePickerWheel {
            id: wheel
            property bool end
            onPicked: time => {
                if (wheel.end)
                    form.workEndTime = time
                else
                    form.workStartTime = time
            }
        }
    }
}
