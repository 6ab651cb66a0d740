import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillo

// The clock-out: today's and this month's figures as they were when it opened. Confirming
// closes the dialog and then settles the day; continuing changes nothing.
Dialog {
    id: dialog
    objectName: "settlementDialog"
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    padding: 20
    Material.theme: Material.Dark

    readonly property alias viewModel: vm

    function show() {
        vm.open()
        open()
    }

    SettlementViewModel {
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
            name: "summarize"
            color: vm.titleColor
            size: 22
            Layout.leftMargin: 22
            Layout.topMargin: 22
        }
        Label {
            objectName: "settlementTitle"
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
            objectName: "settlementRows"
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
        spacing: 10
        Item { Layout.fillWidth: true }
        Button {
            objectName: "continueWorkButton"
            text: vm.continueText
            flat: true
            Accessible.name: text
            Layout.bottomMargin: 14
            onClicked: dialog.close()
        }
        Button {
            objectName: "confirmOffWorkButton"
            text: vm.confirmText
            font.weight: Font.Bold
            highlighted: true
            Material.accent: vm.titleColor
            Accessible.name: text
            Layout.rightMargin: 18
            Layout.bottomMargin: 14
            onClicked: {
                dialog.close()
                vm.confirm()
            }
        }
    }
}
