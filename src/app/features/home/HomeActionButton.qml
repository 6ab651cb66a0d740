pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// A large action button in its activity's tone: solid when the activity is the current one
// (filled), a tonal ground and border otherwise. compact: the compact view's smaller size.
// The tooltip names its keyboard shortcut.
AbstractButton {
    id: root
    property string iconName
    property color tone
    property color filledInk // the text's colour on the solid ground
    property bool filled: false
    readonly property color fill: filled ? tone : AppTheme.tonal(tone)
    readonly property color border: filled ? tone : AppTheme.tonalBorder(tone)
    readonly property color ink: filled ? filledInk : tone
    property bool compact: false
    property string toolTipText
    implicitHeight: 50
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    HintToolTip {
        objectName: root.objectName + "ToolTip"
        control: root
        // The goal row sits right above the action buttons.
        below: true
        text: root.toolTipText
    }

    background: Rectangle {
        radius: root.compact ? 10 : AppTheme.buttonRadius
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
            spacing: root.compact ? 4 : 8
            AppIcon {
                name: root.iconName
                color: root.ink
                size: root.compact ? 15 : 20
            }
            Label {
                text: root.text
                color: root.ink
                font.pixelSize: root.compact ? 12 : 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.maximumWidth: root.width - (root.compact ? 20 : 56)
            }
        }
    }

    FocusRing {
        control: root
        radius: (root.compact ? 10 : AppTheme.buttonRadius) + gap + border.width
    }
}
