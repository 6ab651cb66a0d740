pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillo

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1280
    height: 720
    minimumWidth: 400
    minimumHeight: 560
    // Shown by AppRoot once it is ready (on Windows only after its native setup).
    visible: false
    title: "quillo"
    color: AppTheme.background

    // Always dark, whatever the system's setting; the accent is the money green.
    Material.theme: Material.Dark
    Material.primary: AppTheme.primary
    Material.accent: AppTheme.primary
    Material.background: AppTheme.surface
    Material.foreground: AppTheme.onSurface
    Material.elevation: 0

    StackView {
        id: stack
        objectName: "rootStack"
        anchors.fill: parent
        initialItem: LaunchDecider {}
    }

    SnackBarView {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 96
        z: 10
    }

    Connections {
        target: Navigator
        function onPushRequested(url, properties) { stack.push(url, properties) }
        function onPopRequested() { stack.pop() }
    }
}
