pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillo

// A pushed screen's title bar: a back arrow at the start and the title in the middle.
Item {
    id: root

    property string title
    property string backName: "back"
    signal back()

    implicitHeight: 64

    ToolButton {
        objectName: root.backName
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        // The table has no word for "back"; leaving the screen cancels it, as on the
        // configuration screen.
        Accessible.name: LocaleProvider.texts.cancel
        onClicked: root.back()
        contentItem: AppIcon {
            name: "arrow_back"
            size: 24
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
    Label {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 128)
        elide: Text.ElideRight
        text: root.title
        font: AppTheme.font("titleLarge")
        color: AppTheme.onSurface
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
