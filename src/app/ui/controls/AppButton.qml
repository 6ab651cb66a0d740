import QtQuick
import QtQuick.Controls
import Quillo

// The theme's flat, rounded button: filled for the main action, tonal, or plain text.
Button {
    id: control

    enum Kind { Filled, Tonal, Plain }
    property int kind: AppButton.Filled
    property string iconName: ""
    property color accent: AppTheme.primary
    property color onAccent: AppTheme.onPrimary
    readonly property color foreground: kind === AppButton.Filled ? onAccent : accent

    implicitHeight: 46
    leftPadding: kind === AppButton.Plain ? 14 : 22
    rightPadding: leftPadding
    font: AppTheme.font("labelLarge")
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            AppIcon {
                visible: control.iconName !== ""
                name: control.iconName
                size: 19
                color: control.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: control.text
                font: control.font
                color: control.foreground
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }
    }

    background: Rectangle {
        implicitWidth: 88
        implicitHeight: 46
        radius: AppTheme.buttonRadius
        color: control.kind === AppButton.Filled ? control.accent
             : control.kind === AppButton.Tonal ? AppTheme.withAlpha(control.accent, AppTheme.tonalAlpha)
             : "transparent"
        border.width: control.kind === AppButton.Tonal || control.visualFocus ? 1 : 0
        border.color: control.visualFocus ? AppTheme.onSurface
                    : AppTheme.withAlpha(control.accent, AppTheme.tonalBorderAlpha)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.pressed ? AppTheme.pressedOverlay
                 : control.hovered ? AppTheme.hoverOverlay : "transparent"
        }
    }
}
