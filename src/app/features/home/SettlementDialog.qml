pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The clock-out: today's and this month's figures as they were when it opened. Confirming
// closes the dialog and then settles the day; continuing changes nothing.
AppDialog {
    id: dialog
    objectName: "settlementDialog"
    // Shown by the header below; a screen reader names the dialog by it.
    title: vm.title
    width: Math.min(420, (parent ? parent.width : 420) - 32)

    readonly property alias viewModel: vm

    function show() {
        vm.open()
        open()
    }
    onClosed: vm.close()

    SettlementViewModel {
        id: vm
        app: AppProvider
        locale: LocaleProvider
        analytics: AnalyticsService
    }

    header: RowLayout {
        spacing: 10
        AppIcon {
            name: "summarize"
            color: AppTheme.primary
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

    ScrollView {
        anchors.fill: parent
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
                    required property summaryRow modelData
                    row: modelData
                    Layout.fillWidth: true
                }
            }
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        RowLayout {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 16
            anchors.rightMargin: 24
            spacing: 8
            Item { Layout.fillWidth: true }
            // A pair of text buttons: the confirmation (bold) first, then continue.
            AppButton {
                objectName: "confirmOffWorkButton"
                kind: ButtonStyle.Plain
                text: vm.confirmText
                font.weight: Font.Bold
                accent: AppTheme.primary
                onClicked: {
                    dialog.close()
                    vm.confirm()
                }
            }
            AppButton {
                objectName: "continueWorkButton"
                kind: ButtonStyle.Plain
                text: vm.continueText
                onClicked: dialog.close()
            }
        }
    }
}
