pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillo

// The two-tab shell: the selected page alone (rebuilt on every switch) over a floating bar.
Item {
    id: root
    objectName: "mainScreen"

    NavBarModel {
        id: nav
    }

    // The keyboard's and the tray's way to a tab.
    Connections {
        target: WindowCommands
        function onHomeRequested() { nav.select(nav.indexOf("home")) }
        function onSettingsRequested() { nav.select(nav.indexOf("settings")) }
    }

    // The home page's two soft glows, down to the window's bottom edge behind the bar; the
    // ground between them is the window's own colour.
    GlowBackdrop {
        objectName: "shellBackdrop"
        anchors.fill: parent
        visible: nav.currentBackdrop
        background: AppTheme.background
        firstGlow: AppTheme.glowPrimary
        secondGlow: AppTheme.glowSecondary
    }

    Loader {
        id: body
        objectName: "shellBody"
        anchors.fill: parent
        anchors.bottomMargin: nav.barHeight + 24
        source: Navigator.pageUrl(nav.currentPage)
    }

    Rectangle {
        id: bar
        objectName: "navBar"
        width: Math.min(nav.maxWidth, root.width - 32)
        height: nav.barHeight
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        radius: height / 2
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.outline
        Accessible.role: Accessible.PageTabList
        Accessible.name: LocaleProvider.texts.tabBar

        Row {
            anchors.fill: parent
            anchors.margins: 6

            Repeater {
                model: nav.count

                AbstractButton {
                    id: item
                    required property int index
                    readonly property bool selected: nav.currentIndex === index

                    objectName: "navItem_" + nav.page(index)
                    width: parent.width / nav.count
                    height: parent.height
                    text: LocaleProvider.texts[nav.labelKey(index)]
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    // The settings tab names its shortcut (the home tab has none).
                    HintToolTip {
                        control: item
                        text: KeyTable.hint(item.text, nav.shortcutAction(item.index))
                    }
                    Accessible.role: Accessible.PageTab
                    Accessible.name: text
                    Accessible.selected: selected
                    onClicked: nav.select(index)

                    background: Rectangle {
                        radius: height / 2
                        color: nav.background(item.selected)
                        border.width: item.visualFocus ? AppTheme.focusRingWidth : 0
                        border.color: AppTheme.focusRing
                        Behavior on color {
                            ColorAnimation { duration: nav.animationMs }
                        }
                    }

                    contentItem: Item {
                        Column {
                            anchors.centerIn: parent
                            spacing: 1
                            AppIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: nav.icon(item.index, item.selected)
                                size: nav.iconSize
                                color: nav.foreground(item.selected)
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: item.text
                                font.pointSize: nav.labelPointSize
                                font.weight: nav.labelWeight(item.selected)
                                color: nav.foreground(item.selected)
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
        }
    }
}
