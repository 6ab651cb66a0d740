pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// One month: the totals card over the chart of its days (money and hours in two panels, a
// tip with the figures of the day under the pointer or the keyboard focus), with the legend
// floating over the chart's top-right corner. A double tap anywhere asks for the other
// screen orientation (nothing to rotate on a desktop).
Page {
    id: page
    objectName: "workSummaryPage"
    // A screen reader names the page by its title.
    Accessible.name: vm.title

    // "yyyy-MM", given by the screen that opens this one.
    property string monthKey

    background: Rectangle {
        color: AppTheme.background
    }

    WorkSummaryModel {
        id: vm
        monthKey: page.monthKey
        history: WorkHistory
        locale: LocaleProvider
        analytics: AnalyticsService
        navigator: Navigator
        orientation: ScreenOrientation
    }

    // An edit in the day view (opened from the table below) changes the month's figures.
    Connections {
        target: DayEditor
        function onDayChanged() {
            vm.reload()
        }
    }

    // Over the whole screen, top bar included; it only watches, so every tap still reaches
    // the controls under it.
    DoubleTapArea {
        objectName: "summaryDoubleTap"
        parent: page
        anchors.fill: parent
        z: 10
        onDoubleTapped: vm.toggleOrientation(page.width, page.height)
    }

    header: Item {
        implicitHeight: 64
        ToolButton {
            id: backButton
            objectName: "summaryBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.StrongFocus
            Accessible.name: vm.backName
            onClicked: vm.back(page.width, page.height)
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
        // This month's days as CSV.
        CsvExportButton {
            objectName: "summaryExport"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            month: page.monthKey
        }
        Label {
            objectName: "summaryTitle"
            anchors.centerIn: parent
            text: vm.title
            font: AppTheme.font("titleLarge")
            color: AppTheme.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    BusyIndicator {
        objectName: "summaryBusy"
        anchors.centerIn: parent
        visible: vm.loading
        running: vm.loading
    }

    LoadFailedNotice {
        objectName: "summaryLoadFailed"
        visible: vm.loadFailed
        anchors.centerIn: parent
        width: Math.min(480, page.width - 48)
        title: vm.loadFailedTitle
        detail: vm.loadFailedDetail
    }

    Label {
        objectName: "summaryEmpty"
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

    component SumCell: ColumnLayout {
        id: cell
        property string label
        property string value
        property color valueColor
        property string valueName

        spacing: 4
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Label {
            text: cell.label
            color: AppTheme.onSurfaceVariant
            font: AppTheme.font("bodySmall")
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Accessible.name: text
        }
        Label {
            objectName: cell.valueName
            text: cell.value
            color: cell.valueColor
            font: AppTheme.font("titleMedium")
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Accessible.name: text
        }
    }

    ColumnLayout {
        objectName: "summaryContent"
        visible: vm.hasDays
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 8
        spacing: 12

        AppCard {
            objectName: "summaryTotals"
            Layout.fillWidth: true
            implicitHeight: totals.implicitHeight + 32

            ColumnLayout {
                id: totals
                anchors.fill: parent
                anchors.margins: 16
                spacing: 14

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    SumCell {
                        label: vm.earningsLabel
                        value: vm.earningsText
                        valueColor: vm.workColor
                        valueName: "totalEarnings"
                    }
                    SumCell {
                        label: vm.workLabel
                        value: vm.workText
                        valueColor: vm.workColor
                        valueName: "totalWork"
                    }
                    SumCell {
                        label: vm.fishLabel
                        value: vm.fishText
                        valueColor: vm.fishColor
                        valueName: "totalFish"
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Label {
                        objectName: "workRatio"
                        text: vm.workRatioText
                        color: vm.workColor
                        font: AppTheme.font("bodySmall")
                        Accessible.name: text
                    }
                    Rectangle {
                        objectName: "ratioBar"
                        Layout.fillWidth: true
                        implicitHeight: 6
                        radius: 3
                        color: vm.ratioTrackColor
                        Rectangle {
                            objectName: "ratioFill"
                            width: parent.width * vm.workShare
                            height: parent.height
                            radius: parent.radius
                            color: vm.workColor
                        }
                    }
                    Label {
                        objectName: "fishRatio"
                        text: vm.fishRatioText
                        color: vm.fishColor
                        font: AppTheme.font("bodySmall")
                        Accessible.name: text
                    }
                }
            }
        }

        // The four swatches in one row, over the chart's right end.
        GridLayout {
            objectName: "legend"
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: 12
            columns: 4
            rowSpacing: 4
            columnSpacing: 12

            Repeater {
                model: vm.legend
                delegate: RowLayout {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: "legendItem_" + index
                    spacing: 6
                    Layout.alignment: Qt.AlignHCenter
                    Rectangle {
                        objectName: "legendSwatch_" + entry.index
                        implicitWidth: 10
                        implicitHeight: 10
                        radius: 2
                        color: entry.modelData.color
                    }
                    Label {
                        objectName: "legendLabel_" + entry.index
                        text: entry.modelData.label
                        color: AppTheme.onSurfaceVariant
                        font: AppTheme.font("bodySmall")
                        Accessible.name: text
                    }
                }
            }
        }

        Item {
            id: chartArea
            objectName: "chartArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Flickable {
                id: chartScroll
                objectName: "chartScroll"
                anchors.fill: parent
                anchors.margins: chart.inset
                contentWidth: chart.width
                contentHeight: chart.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                // Shown for as long as the days overflow, not only under the pointer.
                ScrollBar.horizontal: ScrollBar {
                    objectName: "chartScrollBar"
                    policy: chartScroll.contentWidth > chartScroll.width ? ScrollBar.AlwaysOn
                                                                         : ScrollBar.AsNeeded
                }

                WorkSummaryChart {
                    id: chart
                    objectName: "summaryChart"
                    model: vm
                    areaWidth: chartArea.width
                    areaHeight: chartArea.height
                    width: implicitWidth
                    height: implicitHeight

                    // The chart only scrolls sideways: the vertical wheel and a touchpad's
                    // either direction move it along the days.
                    WheelHandler {
                        objectName: "chartWheel"
                        target: null
                        onWheel: event => {
                            const pixels = Math.abs(event.pixelDelta.x) > Math.abs(event.pixelDelta.y)
                                ? event.pixelDelta.x : event.pixelDelta.y;
                            const angle = Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y)
                                ? event.angleDelta.x : event.angleDelta.y;
                            // A notch (120) moves about two days' columns.
                            const step = pixels !== 0 ? pixels : angle / 120 * 72;
                            const end = Math.max(0, chartScroll.contentWidth - chartScroll.width);
                            chartScroll.contentX = Math.max(0, Math.min(end, chartScroll.contentX - step));
                        }
                    }

                    Accessible.role: Accessible.Chart
                    Accessible.name: chart.accessibleName
                    Accessible.focusable: true
                    Accessible.focused: chart.activeFocus

                    // The focused day scrolls into view.
                    onFocusedDayChanged: chartScroll.contentX = chart.scrollToShow(chartScroll.contentX,
                                                                                   chartScroll.width)

                    ToolTip {
                        id: dayTip
                        objectName: "chartTip"
                        visible: chart.tipDay >= 0
                        text: chart.tipText
                        delay: 0
                        x: chart.tipPosition(chart.tipDay, dayTip.width).x
                        y: chart.tipPosition(chart.tipDay, dayTip.width).y
                        // As wide as its longest line.
                        contentItem: Label {
                            text: dayTip.text
                            font: AppTheme.font("bodySmall")
                            color: AppTheme.onSurface
                        }
                    }

                    // An accessible element over every recorded day, named by its figures,
                    // while assistive technology listens.
                    Repeater {
                        model: chart.accessibleDays
                        delegate: Item {
                            required property string name
                            required property rect box
                            required property int index

                            objectName: "chartDay_" + index
                            x: box.x
                            y: box.y
                            width: box.width
                            height: box.height
                            Accessible.role: Accessible.StaticText
                            Accessible.name: name
                        }
                    }
                }
            }
        }

        // The month's days, by date; a row opens that day.
        RowLayout {
            visible: dayTable.count > 0
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: vm.dayHeaders
                delegate: Label {
                    required property string modelData
                    text: modelData
                    font: AppTheme.font("labelMedium")
                    color: AppTheme.onSurfaceVariant
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.ignored: true
                }
            }
        }
        ListView {
            id: dayTable
            objectName: "dayTable"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, page.height * 0.3)
            clip: true
            model: vm.dayRows
            keyNavigationEnabled: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.Table
            Accessible.name: vm.dayTableName
            // Rows past the view are made as it scrolls, not before the first frame.
            cacheBuffer: 0
            readonly property font cellFont: AppTheme.font("bodyMedium")
            // A light row (plain texts at fixed widths): a month's rows are made with the page.
            delegate: AbstractButton {
                id: dayRow
                required property var modelData
                required property int index
                readonly property real cellWidth: (width - 32 - 4 * 8) / 5
                objectName: "dayRow_" + modelData.date
                width: dayTable.width
                implicitHeight: 44
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                text: modelData.name
                Accessible.role: Accessible.Button
                Accessible.name: text
                Keys.onReturnPressed: vm.openDay(modelData.date)
                Keys.onEnterPressed: vm.openDay(modelData.date)
                onClicked: vm.openDay(modelData.date)
                background: Rectangle {
                    color: dayRow.pressed ? AppTheme.pressedOverlay
                         : dayRow.hovered || (dayRow.ListView.isCurrentItem && dayTable.activeFocus)
                           ? AppTheme.hoverOverlay : "transparent"
                }
                contentItem: Row {
                    leftPadding: 16
                    spacing: 8
                    Repeater {
                        model: [dayRow.modelData.day, dayRow.modelData.work, dayRow.modelData.fish,
                                dayRow.modelData.earnings, dayRow.modelData.hourly]
                        delegate: Text {
                            required property string modelData
                            width: dayRow.cellWidth
                            height: dayRow.height
                            verticalAlignment: Text.AlignVCenter
                            text: modelData
                            font: dayTable.cellFont
                            color: AppTheme.onSurface
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                    }
                }
                FocusRing {
                    control: dayRow
                }
            }
        }
    }
}
