pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One line of the settlement and bill dialogs, drawn from a row map (SummaryRows): a thin
// divider, or a label with, on the right, a value when the row has one.
Column {
    id: root
    required property var row
    topPadding: 4
    bottomPadding: 4

    Item {
        visible: root.row.divider
        width: root.width
        height: 9
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 1
            color: root.row.labelColor
        }
    }

    RowLayout {
        visible: !root.row.divider
        width: root.width
        spacing: 12
        Label {
            text: root.row.label
            color: root.row.labelColor
            font.pixelSize: root.row.labelSize
            font.bold: root.row.labelBold
            wrapMode: Text.WordWrap
            maximumLineCount: root.row.maxLines
            elide: Text.ElideRight
            Layout.fillWidth: true
            Accessible.name: text
        }
        Label {
            visible: root.row.valueShown
            text: root.row.value
            color: root.row.valueColor
            font.pixelSize: root.row.valueSize
            font.bold: root.row.valueBold
            Accessible.name: text
        }
    }
}
