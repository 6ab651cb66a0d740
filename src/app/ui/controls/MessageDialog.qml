pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillo

// A short message with one button that closes it. The texts are set before open(), so a
// dialog keeps the language it opened in. Its parts are named after it: <name>Text and
// <name>Button.
AppDialog {
    id: root

    property string message
    property string buttonText

    width: Math.min(400, parent ? parent.width - 48 : 400)
    // Without a title the message names the dialog.
    accessibleName: title !== "" ? title : message
    // Without a title the message starts where the title would.
    topPadding: title !== "" ? 8 : 24

    Label {
        objectName: root.objectName + "Text"
        width: parent.width
        text: root.message
        wrapMode: Text.Wrap
        color: AppTheme.onSurface
        font: AppTheme.font("bodyLarge")
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    footer: Item {
        implicitHeight: button.implicitHeight + 24
        AppButton {
            id: button
            objectName: root.objectName + "Button"
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            kind: ButtonStyle.Plain
            text: root.buttonText
            onClicked: root.close()
        }
    }
}
