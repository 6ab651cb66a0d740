pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// A ledger that cannot be used: which file and why, then the ways on. Each backup that can
// be read (with what it holds), a new ledger (the old file is kept beside it), or Quit.
Page {
    id: page
    objectName: "recoveryPage"
    Accessible.name: vm.title

    background: Rectangle {
        color: AppTheme.background
    }

    RecoveryViewModel {
        id: vm
        objectName: "recoveryViewModel"
        locale: LocaleProvider
        recovery: LedgerRecovery
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (flick.width - width) / 2
            y: 32
            width: Math.min(560, flick.width - 48)
            spacing: 12

            AppIcon {
                name: "error_outline"
                size: 40
                color: AppTheme.error
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                objectName: "recoveryTitle"
                text: vm.title
                font: AppTheme.font("titleLarge")
                color: AppTheme.onSurface
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Label {
                objectName: "recoveryReason"
                text: vm.reason
                font: AppTheme.font("bodyLarge")
                color: AppTheme.onSurface
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Accessible.name: text
            }
            Label {
                objectName: "recoveryFile"
                text: vm.fileText
                font: AppTheme.font("bodyMedium")
                color: AppTheme.onSurfaceVariant
                wrapMode: Text.WrapAnywhere
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Accessible.name: text
            }
            Label {
                objectName: "recoveryDetail"
                visible: text !== ""
                text: vm.detail
                font: AppTheme.font("bodySmall")
                color: AppTheme.onSurfaceVariant
                wrapMode: Text.WrapAnywhere
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Accessible.name: text
            }
            Label {
                objectName: "recoveryError"
                visible: text !== ""
                text: vm.error
                font: AppTheme.font("bodyMedium")
                color: AppTheme.error
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }

            Item {
                implicitHeight: 8
            }

            Repeater {
                model: vm.backups
                delegate: ColumnLayout {
                    id: choice
                    required property var modelData
                    required property int index
                    spacing: 2
                    Layout.fillWidth: true
                    AppButton {
                        objectName: "recoveryRestore" + choice.index
                        kind: choice.index === 0 ? ButtonStyle.Filled : ButtonStyle.Tonal
                        text: choice.modelData.title
                        Accessible.description: choice.modelData.detail
                        Layout.fillWidth: true
                        onClicked: vm.restore(choice.index)
                    }
                    Label {
                        text: choice.modelData.detail
                        font: AppTheme.font("bodySmall")
                        color: AppTheme.onSurfaceVariant
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                        Layout.fillWidth: true
                        Layout.bottomMargin: 6
                        Accessible.ignored: true
                    }
                }
            }
            Label {
                objectName: "recoveryNoBackup"
                visible: text !== ""
                text: vm.noBackupText
                font: AppTheme.font("bodyMedium")
                color: AppTheme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Accessible.name: text
            }

            AppButton {
                objectName: "recoveryStartNew"
                visible: vm.canStartNew
                kind: vm.backups.length > 0 ? ButtonStyle.Plain : ButtonStyle.Filled
                text: vm.startNewText
                Accessible.description: vm.startNewDetail
                Layout.fillWidth: true
                onClicked: vm.startNew()
            }
            Label {
                visible: vm.canStartNew
                text: vm.startNewDetail
                font: AppTheme.font("bodySmall")
                color: AppTheme.onSurfaceVariant
                wrapMode: Text.WrapAnywhere
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Accessible.ignored: true
            }
            AppButton {
                objectName: "recoveryQuit"
                kind: ButtonStyle.Plain
                text: vm.quitText
                Layout.fillWidth: true
                onClicked: WindowCommands.quit()
            }
        }
    }
}
