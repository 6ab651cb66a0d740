pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillo

// The window's transient message, above the floating tab bar.
Rectangle {
    id: bar
    objectName: "snackBar"

    width: Math.min(content.implicitWidth + 40, parent.width - 32)
    height: Math.max(message.implicitHeight, action.visible ? action.implicitHeight : 0) + 28
    radius: AppTheme.buttonRadius
    color: AppTheme.surfaceHigh
    border.width: 1
    border.color: AppTheme.outline
    opacity: SnackBar.shown ? 1 : 0
    visible: opacity > 0

    Accessible.role: Accessible.AlertMessage
    Accessible.name: SnackBar.text

    Behavior on opacity {
        NumberAnimation { duration: AppTheme.themeAnimationMs }
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        Label {
            id: message
            objectName: "snackBarText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, bar.parent.width - 72 - (action.visible ? action.width + 8 : 0))
            text: SnackBar.text
            color: AppTheme.onSurface
            font: AppTheme.font("bodyMedium")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
        AppButton {
            id: action
            objectName: "snackBarAction"
            anchors.verticalCenter: parent.verticalCenter
            visible: SnackBar.actionText !== ""
            kind: ButtonStyle.Plain
            text: SnackBar.actionText
            onClicked: SnackBar.triggerAction()
        }
    }

    TapHandler {
        onTapped: SnackBar.dismiss()
    }
}
