pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// Every month with a recorded day, newest first, with its totals; a month opens its summary.
Page {
    id: page
    objectName: "workRecordsPage"
    // A screen reader names the page by its title.
    Accessible.name: vm.title

    background: Rectangle {
        color: AppTheme.background
    }

    WorkRecordsModel {
        id: vm
        history: WorkHistory
        locale: LocaleProvider
        analytics: AnalyticsService
        navigator: Navigator
    }

    header: Item {
        implicitHeight: 64
        ToolButton {
            id: backButton
            objectName: "recordsBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.StrongFocus
            Accessible.name: vm.backName
            onClicked: vm.back()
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
        // Every recorded day as CSV.
        CsvExportButton {
            objectName: "recordsExport"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "recordsTitle"
            anchors.centerIn: parent
            text: vm.title
            font: AppTheme.font("titleLarge")
            color: AppTheme.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    BusyIndicator {
        objectName: "recordsBusy"
        anchors.centerIn: parent
        visible: vm.loading
        running: vm.loading
    }

    LoadFailedNotice {
        objectName: "recordsLoadFailed"
        visible: vm.loadFailed
        anchors.centerIn: parent
        width: Math.min(480, page.width - 48)
        title: vm.loadFailedTitle
        detail: vm.loadFailedDetail
    }

    Label {
        objectName: "recordsEmpty"
        visible: vm.empty
        anchors.centerIn: parent
        width: Math.min(480, page.width - 48)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: vm.emptyText
        color: AppTheme.onSurfaceVariant
        font: AppTheme.font("bodyLarge")
        Accessible.name: text
    }

    component FigureLabel: Label {
        font: AppTheme.font("bodySmall")
        color: AppTheme.onSurfaceVariant
        elide: Text.ElideRight
        Layout.fillWidth: true
        Accessible.ignored: true
    }

    ListView {
        id: list
        objectName: "recordsList"
        visible: vm.hasMonths
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 16
        spacing: 10
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: vm.months
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row
            required property string modelData
            required property int index
            // Made again when the texts change.
            readonly property var card: vm.card(modelData, vm.revision)

            objectName: "monthRow_" + modelData
            x: (list.width - width) / 2
            width: Math.min(640, list.width - 32)
            implicitHeight: 72
            leftPadding: 16
            rightPadding: 16
            text: card.title
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.description: card.description
            onClicked: vm.open(modelData)

            FocusRing {
                control: row
                gap: -border.width // on the row's edge: the list clips what is outside
                radius: AppTheme.listTileRadius
            }

            background: Rectangle {
                color: AppTheme.surface
                radius: AppTheme.listTileRadius
                border.width: 1
                border.color: AppTheme.outline
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: AppTheme.overlay(row.pressed, row.hovered)
                }
            }

            contentItem: RowLayout {
                spacing: 14
                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 10
                    color: AppTheme.tonalPrimary
                    AppIcon {
                        anchors.centerIn: parent
                        name: "calendar_month"
                        size: 22
                        color: AppTheme.primary
                    }
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Label {
                        objectName: "monthTitle_" + row.modelData
                        text: row.text
                        font: AppTheme.font("titleSmall")
                        color: AppTheme.onSurface
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        Accessible.ignored: true
                    }
                    // The month's totals.
                    RowLayout {
                        spacing: 16
                        Layout.fillWidth: true
                        FigureLabel {
                            objectName: "monthEarnings_" + row.modelData
                            text: row.card.earnings
                        }
                        FigureLabel {
                            objectName: "monthWork_" + row.modelData
                            text: row.card.work
                        }
                        FigureLabel {
                            objectName: "monthFish_" + row.modelData
                            text: row.card.fish
                        }
                    }
                }
                AppIcon {
                    name: "chevron_right"
                    size: 22
                    color: AppTheme.onSurfaceVariant
                }
            }
        }
    }
}
