import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillo

// The compact view: a small window above the others with today's amount, the status and the
// two activity buttons, all from the home screen's view model. Dragged anywhere to move it;
// it opens where it was left.
Window {
    id: win
    objectName: "compactWindow"

    readonly property alias viewModel: vm

    flags: Qt.Tool | Qt.WindowStaysOnTopHint | Qt.FramelessWindowHint
    width: CompactView.width
    height: CompactView.height
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    x: CompactView.openingPosition().x
    y: CompactView.openingPosition().y
    title: "Quillo"
    color: AppTheme.surface

    Material.theme: Material.Dark
    Material.accent: AppTheme.primary
    Material.foreground: AppTheme.onSurface

    onXChanged: CompactView.moved(x, y)
    onYChanged: CompactView.moved(x, y)
    onClosing: CompactView.shown = false

    HomeViewModel {
        id: vm
        app: AppProvider
        settings: UserSettings
        ledger: DailyLedger
        achievements: AchievementTracker
        locale: LocaleProvider
        analytics: AnalyticsService
        live: win.visibility !== Window.Hidden && win.visibility !== Window.Minimized
    }

    Shortcut {
        sequence: KeyTable.focusWork
        onActivated: vm.focusWork()
    }
    Shortcut {
        sequence: KeyTable.startFishing
        onActivated: vm.startFishing()
    }
    Shortcut {
        sequence: KeyTable.back
        onActivated: CompactView.shown = false
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: AppTheme.outline

        // Dragging the window's ground moves it.
        DragHandler {
            target: null
            onActiveChanged: {
                if (active)
                    win.startSystemMove()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 6
        anchors.topMargin: 6
        anchors.bottomMargin: 8
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            Rectangle {
                implicitWidth: 7
                implicitHeight: 7
                radius: 3.5
                color: AppTheme.statusColor(vm.status)
            }
            Label {
                objectName: "compactStatus"
                text: vm.statusText
                color: AppTheme.statusColor(vm.status)
                font.pixelSize: 12
                font.weight: Font.DemiBold
                Accessible.name: text
            }
            Label {
                objectName: "compactAmount"
                text: vm.amountAccessibleName
                color: AppTheme.amountTop
                font.pixelSize: 20
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                Layout.fillWidth: true
                Accessible.name: text
            }
            ToolButton {
                id: closeButton
                objectName: "compactClose"
                implicitWidth: 26
                implicitHeight: 26
                padding: 0
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                HintToolTip {
                    control: closeButton
                    text: KeyTable.hint(vm.compactHideText, "back")
                }
                Accessible.name: vm.compactHideText
                onClicked: CompactView.shown = false
                contentItem: AppIcon {
                    name: "close"
                    size: 16
                    color: AppTheme.onSurfaceVariant
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                FocusRing {
                    control: closeButton
                    radius: width / 2
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.rightMargin: 4
            spacing: 8
            HomeActionButton {
                objectName: "compactFocusWork"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 32
                compact: true
                text: vm.focusWorkText
                iconName: "work"
                tone: AppTheme.primary
                filledInk: AppTheme.onPrimary
                filled: vm.focusFilled
                toolTipText: KeyTable.hint(vm.focusWorkText, "focusWork")
                onClicked: vm.focusWork()
            }
            HomeActionButton {
                objectName: "compactStartFish"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 32
                compact: true
                text: vm.startFishText
                iconName: "sailing"
                tone: AppTheme.tertiary
                filledInk: AppTheme.onTertiary
                filled: vm.fishFilled
                toolTipText: KeyTable.hint(vm.startFishText, "startFishing")
                onClicked: vm.startFishing()
            }
        }
    }
}
