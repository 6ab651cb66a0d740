pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillo

// Stands in for a screen that is still being built, under that screen's name (PageTable),
// so that the entries leading to it already work. Only a way back.
Page {
    id: root
    objectName: "placeholderPage"

    background: Rectangle {
        color: AppTheme.background
    }

    header: PageTitleBar {
        backName: "placeholderBack"
        onBack: Navigator.pop()
    }

    AppIcon {
        anchors.centerIn: parent
        name: "hourglass_empty"
        size: 48
        color: AppTheme.onSurfaceVariant
    }
}
