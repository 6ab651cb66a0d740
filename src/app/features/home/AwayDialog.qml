pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The question after an absence: how long and since when, and what that time was. Escape or
// closing it keeps the time as work; the answer is settled once the dialog has closed.
AppDialog {
    id: dialog
    objectName: "awayDialog"
    title: vm.title
    width: Math.min(460, (parent ? parent.width : 460) - 32)

    readonly property alias viewModel: vm
    property int chosen: AwayViewModel.Work

    function show() {
        chosen = AwayViewModel.Work
        vm.open()
        open()
    }
    function choose(answer: int) {
        chosen = answer
        close()
    }
    onClosed: vm.answer(chosen)

    AwayViewModel {
        id: vm
        app: AppProvider
        locale: LocaleProvider
    }

    Label {
        objectName: "awayBody"
        anchors.left: parent.left
        anchors.right: parent.right
        text: vm.body
        color: AppTheme.onSurfaceVariant
        font: AppTheme.font("bodyLarge")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        Accessible.name: text
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        ColumnLayout {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            spacing: 6
            AppButton {
                objectName: "awayKeepButton"
                Layout.fillWidth: true
                text: vm.keepText
                onClicked: dialog.choose(AwayViewModel.Work)
            }
            AppButton {
                objectName: "awaySlackingButton"
                Layout.fillWidth: true
                kind: ButtonStyle.Plain
                text: vm.slackingText
                visible: vm.slackingShown
                accent: AppTheme.tertiary
                onClicked: dialog.choose(AwayViewModel.Slacking)
            }
            AppButton {
                objectName: "awayClockOutButton"
                Layout.fillWidth: true
                kind: ButtonStyle.Plain
                text: vm.clockOutText
                onClicked: dialog.choose(AwayViewModel.ClockOut)
            }
        }
    }
}
