pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The currencies: rises from the bottom edge, the current one ticked. Taller than a small
// window, so the list scrolls and follows the keyboard's focus.
Popup {
    id: currencySheet
    objectName: "currencySheet"
    required property SettingsModel settingsModel
    parent: Overlay.overlay
    modal: true
    focus: true
    width: Math.min(480, parent.width)
    x: (parent.width - width) / 2
    y: parent.height - height
    padding: 12
    bottomPadding: 20
    // A screen reader names the sheet through the popup's own item.
    Component.onCompleted: currencySheet.contentItem.parent.Accessible.name = Qt.binding(() => LocaleProvider.texts.currencySettings)

    background: Rectangle {
        transform: Translate { y: currencySheet.slide }
        color: AppTheme.surface
        radius: AppTheme.dialogRadius
        border.width: 1
        border.color: AppTheme.outline
        Rectangle {
            // Square off the bottom corners against the window edge.
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }
    Overlay.modal: Rectangle {
        color: AppTheme.scrim
    }
    // The sheet slides in and out by this offset of what it draws; its own place stays within
    // the window (see AwaySheet).
    property real slide: 0
    enter: Transition {
        NumberAnimation { property: "slide"; from: currencySheet.height; to: 0; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "slide"; to: currencySheet.height; duration: 160 }
    }

    // The rows: a component of their own, as the style defers contentItem, which may then
    // hold no ids.
    component CurrencyList: Flickable {
        id: list
        required property SettingsModel settingsModel
        signal chosen(string code)
        contentWidth: width
        contentHeight: rows.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: rows
            width: list.width
            spacing: 0
            Repeater {
                model: list.settingsModel.currencyChoices
                SettingsTile {
                    id: tile
                    required property var modelData
                    objectName: "currency_" + modelData.code
                    Layout.fillWidth: true
                    iconName: modelData.current ? "check" : "attach_money"
                    text: modelData.text
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            return
                        // Keep the focused row in view.
                        if (tile.y < list.contentY)
                            list.contentY = tile.y
                        else if (tile.y + tile.height > list.contentY + list.height)
                            list.contentY = tile.y + tile.height - list.height
                    }
                    onClicked: list.chosen(modelData.code)
                }
            }
        }
    }

    contentItem: ColumnLayout {
        transform: Translate { y: currencySheet.slide }
        spacing: 0
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 10
            implicitWidth: 36
            implicitHeight: 4
            radius: 2
            color: AppTheme.outline
        }
        CurrencyList {
            objectName: "currencyList"
            Layout.fillWidth: true
            // Four fifths of the window at most: the scrim above stays a place to click away.
            Layout.preferredHeight: Math.min(contentHeight, currencySheet.parent.height * 0.8 - 46)
            settingsModel: currencySheet.settingsModel
            onChosen: code => {
                currencySheet.settingsModel.chooseCurrency(code)
                currencySheet.close()
            }
        }
    }
}
