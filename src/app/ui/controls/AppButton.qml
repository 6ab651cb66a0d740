pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillo

// The theme's flat, rounded button: filled for the main action, tonal, or plain text.
Button {
    id: control

    property int kind: ButtonStyle.Filled
    property string iconName: ""
    property color accent: AppTheme.primary
    property color accentInk: AppTheme.onPrimary
    readonly property color foreground: look.foreground

    ButtonStyle {
        id: look
        kind: control.kind
        accent: control.accent
        accentInk: control.accentInk
        focused: control.visualFocus
        pressed: control.pressed
        hovered: control.hovered
    }

    implicitHeight: 46
    leftPadding: look.sidePadding
    rightPadding: look.sidePadding
    font: AppTheme.font("labelLarge")
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    contentItem: IconText {
        iconName: control.iconName
        text: control.text
        font: control.font
        color: look.foreground
    }

    background: Rectangle {
        implicitWidth: 88
        implicitHeight: 46
        radius: AppTheme.buttonRadius
        color: look.fill
        border.width: look.borderWidth
        border.color: look.border
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: look.overlay
        }
    }
}
