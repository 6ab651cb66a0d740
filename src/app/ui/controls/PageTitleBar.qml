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
        id: backButton
        objectName: root.backName
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: LocaleProvider.texts.back
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        HintToolTip {
            control: backButton
            text: KeyTable.hint(LocaleProvider.texts.back, "back")
        }
        onClicked: root.back()
        FocusRing {
            control: backButton
            radius: width / 2
        }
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
