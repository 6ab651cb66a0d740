import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillo

// Why a start cannot go on, before the app has a window of its own: the message and Quit.
ApplicationWindow {
    id: window
    objectName: "startProblemWindow"
    required property string message
    required property string quitText

    width: 480
    height: Math.max(200, column.implicitHeight + 48)
    visible: true
    color: AppTheme.background
    Material.theme: Material.Dark
    Material.accent: AppTheme.primary
    onClosing: Qt.quit()

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Label {
            objectName: "startProblemMessage"
            text: window.message
            color: AppTheme.onSurface
            font: AppTheme.font("bodyLarge")
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
            Layout.fillHeight: true
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        AppButton {
            objectName: "startProblemQuit"
            text: window.quitText
            focus: true
            Layout.alignment: Qt.AlignRight
            onClicked: Qt.quit()
        }
    }
}
