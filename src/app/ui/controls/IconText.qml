pragma ComponentBehavior: Bound

import QtQuick
import Quillo

// An icon and a text side by side, centred in the space they are given (a button's content).
Item {
    id: root
    property string iconName
    property string text
    property font font
    property color color
    property real iconSize: 19

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        AppIcon {
            visible: root.iconName !== ""
            name: root.iconName
            size: root.iconSize
            color: root.color
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.text
            font: root.font
            color: root.color
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }
}
