pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillo

// Today's money report as a card, the button that shares it as an image and the hint. The
// card's content and the share action are BattleCardViewModel's; the card draws itself
// (BattleCard); this file lays them out. A long press on the card shares it too.
Page {
    id: root
    objectName: "battleCardPage"
    // A screen reader names the page by its title.
    Accessible.name: vm.title

    background: Rectangle {
        color: AppTheme.background
    }

    BattleCardViewModel {
        id: vm
        objectName: "battleCardViewModel"
        app: AppProvider
        locale: LocaleProvider
        achievements: AchievementTracker
        analytics: AnalyticsService
        sentry: SentryService
        shareSheet: ShareSheet
        snackBar: SnackBar
        card: battleCard
    }

    header: PageTitleBar {
        objectName: "battleCardTitle"
        title: vm.title
        backName: "battleCardBack"
        onBack: Navigator.pop()
    }

    CentredColumn {
        id: place
        viewportWidth: flick.width
        viewportHeight: flick.height
        contentHeight: content.implicitHeight
        maxWidth: 400
        margin: 20
        padding: 8
        bottomPadding: 32
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: place.extent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            width: place.width
            x: place.x
            y: place.y
            spacing: 16

            BattleCard {
                id: battleCard
                objectName: "battleCard"
                Layout.fillWidth: true
                Accessible.role: Accessible.Graphic
                Accessible.name: vm.cardDescription

                // Each figure on the card, for screen readers.
                Repeater {
                    model: vm.cardTexts
                    Item {
                        required property string modelData
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData
                    }
                }

                TapHandler {
                    objectName: "battleCardLongPress"
                    onLongPressed: vm.captureAndShare()
                }
            }

            AppButton {
                id: shareButton
                objectName: "shareCardButton"
                Layout.fillWidth: true
                text: vm.shareText
                onClicked: vm.captureAndShare()
                contentItem: IconText {
                    objectName: "shareCardButtonLabel"
                    visible: !vm.sharing
                    iconName: "share"
                    text: shareButton.text
                    font: shareButton.font
                    color: shareButton.foreground
                }
                // In the label's place while a run is in progress.
                BusyIndicator {
                    objectName: "shareCardBusy"
                    anchors.centerIn: parent
                    width: 26
                    height: 26
                    visible: vm.sharing
                    running: vm.sharing
                    Material.accent: shareButton.foreground
                }
            }

            Label {
                objectName: "shareCardHint"
                Layout.fillWidth: true
                text: vm.hint
                color: AppTheme.onSurfaceVariant
                font: AppTheme.font("bodySmall")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Accessible.name: text
            }
        }
    }
}
