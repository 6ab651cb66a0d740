pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// A small button of the quick row on a tint of its tone; the tooltip names its keyboard
// shortcut, if any.
AbstractButton {
    id: root
    property string iconName
    property color tone
    readonly property color fill: AppTheme.tint(tone)
    property string toolTipText
    implicitHeight: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    HintToolTip {
        control: root
        text: root.toolTipText
    }

    background: Rectangle {
        radius: 12
        color: root.fill
        opacity: AppTheme.fade(root.pressed, root.hovered)
    }
    contentItem: Item {
        RowLayout {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 12)
            spacing: 6
            AppIcon {
                name: root.iconName
                color: root.tone
                size: 17
            }
            Label {
                text: root.text
                color: root.tone
                font.pixelSize: 13
                font.weight: Font.Medium
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }

    FocusRing {
        control: root
        radius: 12 + gap + border.width
    }
}
