import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillo

// The slacking bill: what today's slacking was worth and what that money would buy,
// fixed when it opens. Privacy mode does not mask it.
Dialog {
    id: dialog
    objectName: "fishBillDialog"
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 32)
    padding: 20
    Material.theme: Material.Dark

    readonly property alias viewModel: vm

    function show() {
        vm.open()
        open()
    }

    FishBillViewModel {
        id: vm
        app: AppProvider
        locale: LocaleProvider
    }

    background: Rectangle {
        radius: AppTheme.dialogRadius
        color: AppTheme.surface
        border.color: Qt.rgba(1, 1, 1, 0.06)
    }

    header: RowLayout {
        spacing: 10
        AppIcon {
            name: "receipt_long"
            color: vm.titleColor
            size: 22
            Layout.leftMargin: 22
            Layout.topMargin: 22
        }
        Label {
            objectName: "fishBillTitle"
            text: vm.title
            color: AppTheme.onSurface
            font.pixelSize: 18
            font.weight: Font.Bold
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.topMargin: 22
            Layout.rightMargin: 22
            Accessible.name: text
        }
    }

    contentItem: ScrollView {
        implicitHeight: Math.min(rows.implicitHeight, (dialog.parent ? dialog.parent.height : 600) - 220)
        contentWidth: availableWidth
        ColumnLayout {
            id: rows
            objectName: "fishBillRows"
            width: parent.width
            spacing: 2
            Repeater {
                model: vm.rows
                HomeSummaryRow {
                    required property var modelData
                    row: modelData
                    Layout.fillWidth: true
                }
            }
        }
    }

    footer: RowLayout {
        Item { Layout.fillWidth: true }
        Button {
            objectName: "fishBillOkButton"
            text: vm.okText
            flat: true
            Material.foreground: vm.titleColor
            Accessible.name: text
            Layout.rightMargin: 18
            Layout.bottomMargin: 14
            onClicked: dialog.close()
        }
    }
}
