pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// A large action button: solid when its activity is the current one, tinted otherwise.
AbstractButton {
    id: root
    property string iconName
    property color fill
    property color border
    property color ink
    implicitHeight: 50
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: AppTheme.buttonRadius
        color: root.fill
        border.color: root.border
        border.width: 1
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.ink
            opacity: AppTheme.strongVeil(root.pressed, root.hovered)
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Item {
        RowLayout {
            anchors.centerIn: parent
            spacing: 8
            AppIcon {
                name: root.iconName
                color: root.ink
                size: 20
            }
            Label {
                text: root.text
                color: root.ink
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.maximumWidth: root.width - 56
            }
        }
    }
}
