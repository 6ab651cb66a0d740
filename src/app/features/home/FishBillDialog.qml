pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The slacking bill: what today's slacking was worth and what that money would buy,
// fixed when it opens. Privacy mode does not mask it.
AppDialog {
    id: dialog
    objectName: "fishBillDialog"
    // Shown by the header below; a screen reader names the dialog by it.
    title: vm.title
    width: Math.min(400, (parent ? parent.width : 400) - 32)

    readonly property alias viewModel: vm

    function show() {
        vm.open()
        open()
    }
    onClosed: vm.close()

    FishBillViewModel {
        id: vm
        app: AppProvider
        locale: LocaleProvider
    }

    header: RowLayout {
        spacing: 10
        AppIcon {
            name: "receipt_long"
            color: AppTheme.tertiary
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

    ScrollView {
        anchors.fill: parent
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
                    required property summaryRow modelData
                    row: modelData
                    Layout.fillWidth: true
                }
            }
        }
    }

    footer: Item {
        implicitHeight: okButton.implicitHeight + 24
        AppButton {
            id: okButton
            objectName: "fishBillOkButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: 24
            kind: ButtonStyle.Tonal
            accent: AppTheme.tertiary
            text: vm.okText
            onClicked: dialog.close()
        }
    }
}
