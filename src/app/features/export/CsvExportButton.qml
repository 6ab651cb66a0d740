pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Quillo

// A title bar's export button: asks where to save, proposing a file in the documents folder,
// then writes the CSV there. month: "yyyy-MM" for that month, empty for every day.
ToolButton {
    id: root

    property alias month: exporter.month
    property alias model: exporter

    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    HintToolTip {
        control: root
        text: exporter.hint
    }
    Accessible.name: LocaleProvider.texts.exportCsv
    Accessible.description: exporter.hint
    contentItem: AppIcon {
        name: "file_download"
        size: 22
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    FocusRing {
        control: root
        radius: width / 2
    }

    onClicked: {
        dialog.currentFolder = exporter.folder()
        dialog.selectedFile = exporter.suggestedFile()
        dialog.open()
    }

    CsvExportModel {
        id: exporter
        history: WorkHistory
        locale: LocaleProvider
        snackBar: SnackBar
    }

    FileDialog {
        id: dialog
        objectName: "csvExportDialog"
        title: LocaleProvider.texts.exportCsv
        fileMode: FileDialog.SaveFile
        acceptLabel: LocaleProvider.texts.saveFile
        defaultSuffix: "csv"
        nameFilters: [exporter.nameFilter]
        // Qt's own dialog replaces a file without asking: the question below does.
        onAccepted: {
            if (exporter.exists(selectedFile)) {
                replaceDialog.file = selectedFile
                replaceDialog.open()
            } else {
                exporter.exportTo(selectedFile)
            }
        }
    }

    AppDialog {
        id: replaceDialog
        objectName: "csvReplaceDialog"
        property url file
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        title: LocaleProvider.texts.exportCsv

        Label {
            objectName: "csvReplaceQuestion"
            anchors.fill: parent
            text: exporter.replaceQuestion(replaceDialog.file)
            wrapMode: Text.Wrap
            color: AppTheme.onSurface
            Accessible.name: text
        }

        footer: Item {
            implicitHeight: replaceButtons.implicitHeight + 24
            RowLayout {
                id: replaceButtons
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: 16
                anchors.rightMargin: 24
                spacing: 8
                Item { Layout.fillWidth: true }
                AppButton {
                    objectName: "csvReplaceButton"
                    kind: ButtonStyle.Plain
                    text: LocaleProvider.texts.replaceFile
                    font.weight: Font.Bold
                    onClicked: {
                        replaceDialog.close()
                        exporter.exportTo(replaceDialog.file)
                    }
                }
                AppButton {
                    objectName: "csvKeepButton"
                    kind: ButtonStyle.Plain
                    text: LocaleProvider.texts.cancel
                    onClicked: replaceDialog.close()
                }
            }
        }
    }
}
