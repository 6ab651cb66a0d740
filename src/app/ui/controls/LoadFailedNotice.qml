pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// What a screen shows when its data could not be read: an error icon, a heading and the
// error itself (which names the data file).
ColumnLayout {
    id: root
    property string title
    property string detail

    spacing: 10
    AppIcon {
        name: "error_outline"
        size: 36
        color: AppTheme.error
        Layout.alignment: Qt.AlignHCenter
    }
    Label {
        objectName: root.objectName + "Title"
        text: root.title
        color: AppTheme.onSurface
        font.pixelSize: 17
        font.weight: Font.DemiBold
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Label {
        objectName: root.objectName + "Detail"
        text: root.detail
        color: AppTheme.onSurfaceVariant
        font.pixelSize: 13
        wrapMode: Text.WrapAnywhere
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
        Accessible.name: text
    }
}
