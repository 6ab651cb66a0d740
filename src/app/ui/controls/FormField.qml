pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// A filled field with a leading icon and its label above the value, and a message below it
// when the value is refused. A read-only field reacts to a tap instead (it opens a picker).
Rectangle {
    id: root

    property alias text: input.text
    property string label
    property string iconName
    property bool readOnly: false
    property bool numeric: false
    property string placeholder: ""
    property string errorText: ""
    readonly property alias input: input
    signal tapped()

    implicitHeight: Math.max(64, column.implicitHeight + 20)
    radius: AppTheme.fieldRadius
    color: AppTheme.surfaceHigh
    border.width: input.activeFocus ? AppTheme.focusedBorderWidth : 1
    border.color: root.errorText !== "" ? AppTheme.error
                  : input.activeFocus ? AppTheme.primary : AppTheme.outline

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 14

        AppIcon {
            visible: root.iconName !== ""
            name: root.iconName
            size: 22
            color: input.activeFocus ? AppTheme.primary : AppTheme.onSurfaceVariant
            Layout.alignment: Qt.AlignVCenter
        }

        ColumnLayout {
            id: column
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            Label {
                visible: root.label !== ""
                text: root.label
                font: AppTheme.font("bodySmall")
                color: input.activeFocus ? AppTheme.primary : AppTheme.onSurfaceVariant
                elide: Text.ElideRight
                Layout.fillWidth: true
                Accessible.ignored: true
            }

            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(input.implicitHeight, hint.visible ? hint.implicitHeight : 0)

                TextInput {
                    id: input
                    objectName: root.objectName + "Input"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    readOnly: root.readOnly
                    activeFocusOnPress: !root.readOnly
                    // A bare TextInput is skipped by Tab; every field, a picker's too, is in
                    // the keyboard's path.
                    activeFocusOnTab: true
                    // A picker's field opens its picker as a tap does.
                    Keys.onPressed: event => {
                        if (root.readOnly && (event.key === Qt.Key_Return
                                              || event.key === Qt.Key_Enter
                                              || event.key === Qt.Key_Space)) {
                            event.accepted = true
                            root.tapped()
                        }
                    }
                    font: AppTheme.font("bodyLarge")
                    color: AppTheme.onSurface
                    selectionColor: AppTheme.selection
                    selectedTextColor: AppTheme.onSurface
                    selectByMouse: !root.readOnly
                    clip: true
                    inputMethodHints: root.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.label !== "" ? root.label : root.placeholder
                    Accessible.description: text
                }

                Text {
                    id: hint
                    visible: input.text === "" && root.placeholder !== ""
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.placeholder
                    wrapMode: Text.Wrap
                    font: AppTheme.font("bodyMedium")
                    color: AppTheme.onSurfaceVariant
                    Accessible.ignored: true
                }
            }

            Label {
                objectName: root.objectName + "Error"
                visible: root.errorText !== ""
                text: root.errorText
                wrapMode: Text.Wrap
                font: AppTheme.font("bodySmall")
                color: AppTheme.error
                Layout.fillWidth: true
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }

        AppIcon {
            visible: root.readOnly
            name: "expand_more"
            size: 20
            color: AppTheme.onSurfaceVariant
            Layout.alignment: Qt.AlignVCenter
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.readOnly
        visible: root.readOnly
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
        Accessible.role: Accessible.Button
        Accessible.name: root.label
        Accessible.description: input.text
        Accessible.onPressAction: root.tapped()
    }
}
