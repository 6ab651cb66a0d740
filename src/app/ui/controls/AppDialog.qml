pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillo

// A modal card in the middle of the window, with the theme's shape and a dimmed backdrop.
Dialog {
    id: control
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 24
    topPadding: 8
    font: AppTheme.font("bodyMedium")

    background: Rectangle {
        color: AppTheme.surface
        radius: AppTheme.dialogRadius
        border.width: 1
        border.color: AppTheme.outline
    }

    // A dialog without a title starts with its content.
    header: Label {
        visible: control.title !== ""
        text: control.title
        font: AppTheme.font("titleMedium")
        color: AppTheme.onSurface
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        bottomPadding: 12
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    // A screen reader names a dialog by the popup's own item (the parent of its content),
    // which the dialog's title does not reach by itself.
    property string accessibleName: title
    Component.onCompleted: control.contentItem.parent.Accessible.name = Qt.binding(() => control.accessibleName)

    Overlay.modal: Rectangle {
        color: AppTheme.scrim
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: 150; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 }
    }
}
