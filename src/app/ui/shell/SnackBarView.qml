pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillo

// The window's transient message, above the floating tab bar.
Rectangle {
    id: bar
    objectName: "snackBar"

    width: Math.min(message.implicitWidth + 40, parent.width - 32)
    height: message.implicitHeight + 28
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

    Label {
        id: message
        objectName: "snackBarText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, bar.parent.width - 72)
        text: SnackBar.text
        color: AppTheme.onSurface
        font: AppTheme.font("bodyMedium")
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Accessible.ignored: true
    }

    TapHandler {
        onTapped: SnackBar.dismiss()
    }
}
