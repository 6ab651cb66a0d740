pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// Salary and working time. Saving or the back arrow finishes the screen (ConfigForm): at
// the first launch the shell replaces it, pushed from the settings it closes.
Page {
    id: root
    objectName: "configPage"

    // The time wheel is built when first opened.
    property TimePickerWheel picker: null

    function pickTime(field) {
        if (!picker)
            picker = pickerComponent.createObject(root) as TimePickerWheel
        picker.target = field
        picker.initialText = field.text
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
                            onTapped: root.pickTime(startTime)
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
                            errorText: form.workEndTimeError
                            onTapped: root.pickTime(endTime)
                        }
                    }
                }
            }

            AppButton {
                objectName: "saveConfig"
                Layout.fillWidth: true
                implicitHeight: 52
                iconName: "save"
                text: LocaleProvider.texts.saveConfig
                onClicked: {
                    form.salaryText = salary.text
                    form.workDaysText = workDays.text
                    form.workHoursText = workHours.text
                    form.workStartTime = startTime.text
                    form.workEndTime = endTime.text
                    form.save()
                }
            }
        }
    }

    Component {
        id: pickerComponent
        TimePickerWheel {
            id: wheel
            property FormField target
            onPicked: time => wheel.target.text = time
        }
    }
}
