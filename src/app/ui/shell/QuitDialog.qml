pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// Asked before quitting with a session running: quit and keep the day counting (the next
// start asks about the gap), clock out and quit, or stay.
AppDialog {
    id: root
    objectName: "quitDialog"
    width: Math.min(420, parent ? parent.width - 48 : 420)
    title: vm.title

    QuitQuestionModel {
        id: vm
        locale: LocaleProvider
    }

    ColumnLayout {
        width: parent.width
        spacing: 16
        Label {
            objectName: "quitDialogText"
            Layout.fillWidth: true
            text: vm.body
            wrapMode: Text.Wrap
            color: AppTheme.onSurface
            font: AppTheme.font("bodyLarge")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        AppButton {
            objectName: "quitClockOutButton"
            Layout.fillWidth: true
            text: vm.clockOutText
            onClicked: {
                root.close()
                WindowCommands.clockOutAndQuit()
            }
        }
        AppButton {
            objectName: "quitKeepCountingButton"
            Layout.fillWidth: true
            kind: ButtonStyle.Plain
            text: vm.quitText
            onClicked: {
                root.close()
                WindowCommands.quit()
            }
        }
        AppButton {
            objectName: "quitCancelButton"
            Layout.fillWidth: true
            kind: ButtonStyle.Plain
            text: vm.cancelText
            onClicked: root.close()
        }
    }
}
