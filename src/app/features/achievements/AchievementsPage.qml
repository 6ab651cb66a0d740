pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The seven badges, two a row in table order, under the progress line. Display only.
Page {
    id: page
    objectName: "achievementsPage"
    // A screen reader names the page by its title.
    Accessible.name: vm.title

    background: Rectangle {
        color: AppTheme.background
    }

    AchievementsModel {
        id: vm
        tracker: AchievementTracker
        locale: LocaleProvider
    }

    header: Item {
        implicitHeight: 64
        ToolButton {
            id: backButton
            objectName: "achievementsBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.StrongFocus
            Accessible.name: vm.backName
            onClicked: Navigator.pop()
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
            objectName: "achievementsTitle"
            anchors.centerIn: parent
            text: vm.title
            font: AppTheme.font("titleLarge")
            color: AppTheme.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    CentredColumn {
        id: place
        viewportWidth: flick.width
        viewportHeight: flick.height
        contentHeight: content.implicitHeight
        margin: 16
        padding: 8
        bottomPadding: 24
    }

    Flickable {
        id: flick
        objectName: "achievementsScroller"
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

            AppCard {
                Layout.fillWidth: true
                implicitHeight: 76
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 14
                    Rectangle {
                        implicitWidth: 44
                        implicitHeight: 44
                        radius: 12
                        color: vm.trophyGround
                        AppIcon {
                            anchors.centerIn: parent
                            name: "emoji_events"
                            size: 26
                            color: vm.trophyColor
                        }
                    }
                    Label {
                        objectName: "achievementProgress"
                        text: vm.progressText
                        color: AppTheme.onSurface
                        font: AppTheme.font("titleMedium")
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        Accessible.name: text
                    }
                }
            }

            Grid {
                id: grid
                objectName: "badgeGrid"
                Layout.fillWidth: true
                columns: 2
                spacing: 12

                Repeater {
                    model: vm.badges
                    delegate: Rectangle {
                        id: badge
                        required property string achievementId
                        required property string name
                        required property string description
                        required property string icon
                        required property color iconColor
                        required property color nameColor
                        required property color descriptionColor
                        required property color fillColor
                        required property color borderColor
                        required property string accessibleDescription

                        objectName: "badge_" + achievementId
                        width: (grid.width - grid.spacing) / 2
                        height: width / vm.badgeAspect
                        radius: AppTheme.cardRadius
                        color: fillColor
                        border.width: 1
                        border.color: borderColor
                        Accessible.role: Accessible.StaticText
                        Accessible.name: name
                        Accessible.description: accessibleDescription

                        ColumnLayout {
                            anchors.centerIn: parent
                            width: parent.width - 24
                            spacing: 6
                            AppIcon {
                                objectName: "badgeIcon_" + badge.achievementId
                                name: badge.icon
                                size: 36
                                color: badge.iconColor
                                Layout.alignment: Qt.AlignHCenter
                            }
                            Label {
                                objectName: "badgeName_" + badge.achievementId
                                text: badge.name
                                color: badge.nameColor
                                font: AppTheme.font("titleSmall")
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignHCenter
                                Layout.fillWidth: true
                                Accessible.ignored: true
                            }
                            Label {
                                objectName: "badgeDescription_" + badge.achievementId
                                text: badge.description
                                color: badge.descriptionColor
                                font: AppTheme.font("bodySmall")
                                wrapMode: Text.WordWrap
                                elide: Text.ElideRight
                                maximumLineCount: 2
                                horizontalAlignment: Text.AlignHCenter
                                Layout.fillWidth: true
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
        }
    }
}
