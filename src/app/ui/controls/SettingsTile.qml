pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// One entry of a settings card: tinted icon, title, optional description, and either a
// chevron (the whole row is the tap target) or a switch.
ItemDelegate {
    id: root

    property string iconName
    property string description: ""
    property bool isSwitch: false
    property bool isOn: false
    signal switched(bool on)

    implicitHeight: description !== "" ? 72 : 60
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    Accessible.role: isSwitch ? Accessible.CheckBox : Accessible.Button
    Accessible.name: text
    Accessible.description: description
    Accessible.checkable: isSwitch
    Accessible.checked: isSwitch && isOn

    onClicked: {
        if (isSwitch)
            root.switched(!root.isOn)
    }

    background: Rectangle {
        color: AppTheme.overlay(root.pressed, root.hovered)
        radius: AppTheme.listTileRadius
    }

    contentItem: RowLayout {
        spacing: 14

        Rectangle {
            implicitWidth: 36
            implicitHeight: 36
            radius: 10
            color: AppTheme.tonalPrimary
            AppIcon {
                anchors.centerIn: parent
                name: root.iconName
                size: 20
                color: AppTheme.primary
            }
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Label {
                text: root.text
                font: AppTheme.font("titleSmall")
                color: AppTheme.onSurface
                elide: Text.ElideRight
                Layout.fillWidth: true
                Accessible.ignored: true
            }
            Label {
                visible: root.description !== ""
                text: root.description
                font: AppTheme.font("bodySmall")
                color: AppTheme.onSurfaceVariant
                elide: Text.ElideRight
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }

        FlatSwitch {
            objectName: root.objectName + "Switch"
            visible: root.isSwitch
            checked: root.isOn
            // The whole row takes the focus and Space; the switch is no second stop.
            focusPolicy: Qt.NoFocus
            Accessible.name: root.text
            onToggled: {
                root.switched(checked)
                // The switch shows the stored value, not its own.
                checked = Qt.binding(() => root.isOn)
            }
        }

        AppIcon {
            visible: !root.isSwitch
            name: "chevron_right"
            size: 22
            color: AppTheme.onSurfaceVariant
        }
    }

    FocusRing {
        control: root
        gap: -border.width // on the row's edge: the card would cut a ring outside it
        radius: AppTheme.listTileRadius
    }
}
