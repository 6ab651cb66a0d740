pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// One line of the settlement and bill dialogs (a SummaryRow): a thin divider, or a label
// with, on the right, a value when the row has one. Headings and bold figures are larger.
Column {
    id: root
    required property summaryRow row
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
            font.pixelSize: root.row.heading ? 15 : 14
            font.bold: root.row.heading
            wrapMode: Text.WordWrap
            maximumLineCount: root.row.wraps ? 100 : 1
            elide: Text.ElideRight
            Layout.fillWidth: true
            Accessible.name: text
        }
        Label {
            visible: root.row.valueShown
            text: root.row.value
            color: root.row.valueColor
            font.pixelSize: root.row.bold ? 19 : 14
            font.bold: root.row.bold
            Accessible.name: text
        }
    }
}
