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
    title: "Quillo"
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

    // The recovery screen replaces whatever was pushed.
    Connections {
        target: LaunchState
        function onScreenChanged() {
            if (LaunchState.screen === LaunchState.Recovery)
                Navigator.popAll()
        }
    }

    // Back to the shell for the keyboard's and the tray's requests; the shell picks the tab.
    Connections {
        target: WindowCommands
        function onHomeRequested() { Navigator.popAll() }
        function onSettingsRequested() { Navigator.popAll() }
    }

    // The keyboard (KeyTable). A dialog that is open takes Escape itself and holds the others.
    Shortcut {
        objectName: "focusWorkShortcut"
        sequence: KeyTable.focusWork
        enabled: WindowCommands.shellShown
        onActivated: SessionActions.focusWork()
    }
    Shortcut {
        objectName: "startFishingShortcut"
        sequence: KeyTable.startFishing
        enabled: WindowCommands.shellShown
        onActivated: SessionActions.startFishing()
    }
    Shortcut {
        objectName: "clockOutShortcut"
        sequence: KeyTable.clockOut
        enabled: WindowCommands.shellShown
        onActivated: WindowCommands.clockOut()
    }
    Shortcut {
        objectName: "settingsShortcut"
        sequence: KeyTable.settings
        enabled: WindowCommands.shellShown
        onActivated: WindowCommands.openSettings()
    }
    Shortcut {
        objectName: "backShortcut"
        sequence: KeyTable.back
        enabled: Navigator.depth > 0
        onActivated: Navigator.pop()
    }
    Shortcut {
        objectName: "quitShortcut"
        sequence: KeyTable.quit
        context: Qt.ApplicationShortcut
        onActivated: WindowCommands.askQuit()
    }

    // Asked before quitting with a session running (Ctrl+Q, or the tray's Quit the first time).
    QuitDialog {
        id: quitDialog
    }
    Connections {
        target: WindowCommands
        function onQuitQuestionRequested() { quitDialog.open() }
    }

    // The compact view: its own small window, made while it is shown.
    CompactWindowLoader {}
}
