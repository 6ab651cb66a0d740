pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// One ledger line: label left, value right. Tappable only when told so.
AbstractButton {
    id: root
    property string label
    property string value
    property color labelColor
    property color valueColor
    property string valueObjectName
    property bool tappable: false
    enabled: tappable
    implicitHeight: 32
    hoverEnabled: tappable
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    // A row that does nothing is no button: the reader hears its two texts only.
    Accessible.ignored: !tappable
    Accessible.role: Accessible.Button
    Accessible.name: label + " " + value

    background: Rectangle {
        radius: 8
        color: root.labelColor
        opacity: AppTheme.veil(root.pressed, root.hovered)
    }
    contentItem: RowLayout {
        spacing: 12
        Label {
            text: root.label
            color: root.labelColor
            font.pixelSize: 14
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Label {
            objectName: root.valueObjectName
            text: root.value
            color: root.valueColor
            font.pixelSize: 15
            font.weight: Font.DemiBold
            Accessible.name: text
        }
    }

    FocusRing {
        control: root
        radius: 8 + gap + border.width
    }
}
