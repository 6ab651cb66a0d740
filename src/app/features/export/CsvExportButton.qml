pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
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
        text: exporter.buttonText
    }
    Accessible.name: exporter.buttonText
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
        app: AppProvider
        locale: LocaleProvider
        snackBar: SnackBar
    }

    FileDialog {
        id: dialog
        objectName: "csvExportDialog"
        title: exporter.buttonText
        fileMode: FileDialog.SaveFile
        defaultSuffix: "csv"
        nameFilters: [exporter.nameFilter]
        onAccepted: exporter.exportTo(selectedFile)
    }
}
