pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The language sheet: rises from the bottom edge, neither row marked as current.
Popup {
    id: languageSheet
    objectName: "languageSheet"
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
    Component.onCompleted: languageSheet.contentItem.parent.Accessible.name = Qt.binding(() => LocaleProvider.texts.languageSettings)

    background: Rectangle {
        transform: Translate { y: languageSheet.slide }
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
    // the window. Moving the popup itself below the window's edge made the style fit it into the
    // strip left there, and that height stayed for every later opening.
    property real slide: 0
    enter: Transition {
        NumberAnimation { property: "slide"; from: languageSheet.height; to: 0; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "slide"; to: languageSheet.height; duration: 160 }
    }

    contentItem: ColumnLayout {
        transform: Translate { y: languageSheet.slide }
        spacing: 0
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 10
            implicitWidth: 36
            implicitHeight: 4
            radius: 2
            color: AppTheme.outline
        }
        Repeater {
            model: languageSheet.settingsModel.languageChoices
            SettingsTile {
                required property var modelData
                objectName: "language_" + modelData.code
                Layout.fillWidth: true
                // The current language carries the mark.
                iconName: modelData.current ? "check" : "translate"
                text: modelData.text
                onClicked: {
                    languageSheet.settingsModel.chooseLanguage(modelData.code)
                    languageSheet.close()
                }
            }
        }
    }
}
