import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One line of the settlement and bill dialogs, drawn from a row map: "heading", "row"
// (label left, value right; bold values larger and coloured), "divider", "line", "note".
Item {
    id: root
    required property var row
    readonly property string kind: row.kind
    implicitHeight: kind === "divider" ? 17 : content.implicitHeight + 8
    implicitWidth: content.implicitWidth

    Rectangle {
        visible: root.kind === "divider"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        color: root.row.labelColor
        opacity: 0.15
    }

    RowLayout {
        id: content
        visible: root.kind !== "divider"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 12
        Label {
            text: root.row.label
            color: root.row.labelColor
            font.pixelSize: root.kind === "heading" ? 15 : 14
            font.weight: root.kind === "heading" ? Font.Bold : Font.Normal
            wrapMode: root.kind === "note" ? Text.WordWrap : Text.NoWrap
            elide: root.kind === "note" ? Text.ElideNone : Text.ElideRight
            Layout.fillWidth: true
            Accessible.name: text
        }
        Label {
            visible: root.kind === "row"
            text: root.row.value
            color: root.row.valueColor
            font.pixelSize: root.row.bold ? 19 : 14
            font.weight: root.row.bold ? Font.Bold : Font.Normal
            Accessible.name: text
        }
    }
}
