pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The form of one stretch: start and end (typed, or picked on the time wheel), whether it ends
// the next day, its kind; the reason beside a field when the edit is refused.
AppDialog {
    id: root
    objectName: "stretchEditDialog"

    property string date
    property TimePickerWheel picker: null
    property bool pickingEnd: false

    width: Math.min(440, (parent ? parent.width : 440) - 32)
    title: form.title

    function openFor(id: int) {
        form.edit(id)
        root.open()
    }
    function openNew() {
        form.addNew()
        root.open()
    }
    function pick(end: bool) {
        if (!picker)
            picker = pickerComponent.createObject(root) as TimePickerWheel
        root.pickingEnd = end
        picker.initialText = end ? form.endText : form.startText
        picker.open()
    }

    StretchEditModel {
        id: form
        objectName: "stretchEditModel"
        date: root.date
        editor: DayEditor
        snackBar: SnackBar
        locale: LocaleProvider
    }

    Component {
        id: pickerComponent
        TimePickerWheel {
            onPicked: time => {
                if (root.pickingEnd)
                    form.endText = time
                else
                    form.startText = time
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            FormField {
                objectName: "stretchStartField"
                label: form.startLabel
                iconName: "schedule"
                placeholder: "HH:mm"
                text: form.startText
                errorText: form.startError
                Layout.fillWidth: true
                onTextChanged: form.startText = text
            }
            ToolButton {
                objectName: "stretchStartPick"
                Accessible.name: form.pickText + " " + form.startLabel
                focusPolicy: Qt.StrongFocus
                contentItem: AppIcon {
                    name: "access_time"
                    size: 22
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.pick(false)
            }
        }
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            FormField {
                objectName: "stretchEndField"
                label: form.endLabel
                iconName: "schedule"
                placeholder: "HH:mm"
                text: form.endText
                errorText: form.endError
                Layout.fillWidth: true
                onTextChanged: form.endText = text
            }
            ToolButton {
                objectName: "stretchEndPick"
                Accessible.name: form.pickText + " " + form.endLabel
                focusPolicy: Qt.StrongFocus
                contentItem: AppIcon {
                    name: "access_time"
                    size: 22
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.pick(true)
            }
        }
        CheckBox {
            objectName: "stretchNextDay"
            visible: !form.running
            text: form.nextDayLabel
            checked: form.nextDay
            onToggled: form.nextDay = checked
        }
        RowLayout {
            spacing: 16
            RadioButton {
                objectName: "stretchKindWork"
                text: form.workText
                checked: form.working
                onToggled: form.working = true
            }
            RadioButton {
                objectName: "stretchKindSlacking"
                text: form.slackingText
                checked: !form.working
                onToggled: form.working = false
            }
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        RowLayout {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 16
            anchors.rightMargin: 24
            spacing: 8
            AppButton {
                objectName: "stretchDelete"
                visible: !form.adding
                kind: ButtonStyle.Plain
                accent: AppTheme.error
                text: form.deleteText
                onClicked: {
                    if (form.removeStretch())
                        root.close()
                }
            }
            Item { Layout.fillWidth: true }
            AppButton {
                objectName: "stretchCancel"
                kind: ButtonStyle.Plain
                text: form.cancelText
                onClicked: root.close()
            }
            AppButton {
                objectName: "stretchSave"
                text: form.saveText
                onClicked: {
                    if (form.save())
                        root.close()
                }
            }
        }
    }
}
