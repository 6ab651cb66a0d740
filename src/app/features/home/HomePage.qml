import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillo

// The home tab: today's growing amount, the countdown to the end of the working day, the
// goal, the two activity buttons, the ledger and the quick actions. Every text and figure
// comes from HomeViewModel, which also names the states shown (status, time of day, goal);
// AppTheme gives their colours. This file only lays them out.
// (No ComponentBehavior: Bound here: Qt 6.4's Loader builds its component in a child
// context, which a bound component refuses.)
Item {
    id: page
    objectName: "homePage"
    Material.theme: Material.Dark
    Material.accent: AppTheme.primary

    readonly property alias viewModel: vm

    // The dialogs are built when first opened: a start shows none of them.
    property SettlementDialog settlementDialog: null
    property FishBillDialog billDialog: null
    property GoalDialog goalDialog: null
    property AwayDialog awayDialog: null

    function openSettlement() {
        if (!settlementDialog)
            settlementDialog = settlementComponent.createObject(page) as SettlementDialog
        settlementDialog.show()
    }
    function openBill() {
        if (!billDialog)
            billDialog = billComponent.createObject(page) as FishBillDialog
        billDialog.show()
    }
    function openGoalDialog() {
        if (!goalDialog)
            goalDialog = goalComponent.createObject(page) as GoalDialog
        goalDialog.open()
    }
    function openAway() {
        if (!awayDialog)
            awayDialog = awayComponent.createObject(page) as AwayDialog
        if (!awayDialog.opened)
            awayDialog.show()
    }

    // Clocking out from the keyboard or the tray lands here.
    Component.onCompleted: {
        if (WindowCommands.takeClockOut())
            openSettlement()
        if (AppProvider.awayAsked)
            openAway()
    }
    Connections {
        target: AppProvider
        function onAwayQuestionPut() { page.openAway() }
    }
    Connections {
        target: WindowCommands
        function onClockOutRequested() {
            if (WindowCommands.takeClockOut())
                page.openSettlement()
        }
    }

    HomeViewModel {
        id: vm
        app: AppProvider
        settings: UserSettings
        ledger: DailyLedger
        achievements: AchievementTracker
        locale: LocaleProvider
        analytics: AnalyticsService
        compactView: CompactView
        // Nothing to recompute while the window is in the tray or minimised, or a pushed page
        // covers this one.
        live: page.visible && page.Window.visibility !== Window.Hidden
              && page.Window.visibility !== Window.Minimized
    }

    // Centred column of at most 560 px; on wide windows also centred vertically when it fits.
    CentredColumn {
        id: place
        viewportWidth: scroller.width
        viewportHeight: scroller.height
        contentHeight: content.implicitHeight
        margin: 20
        padding: 20
        widePadding: 16
        wideFrom: 700
        centring: CentredColumn.WhenWide
    }

    // Built only while loading, so that no stopped indicator fades out over the figures.
    Loader {
        objectName: "homeBusy"
        anchors.centerIn: parent
        width: 40
        height: 40
        visible: active
        active: !vm.ready && !vm.loadFailed
        sourceComponent: BusyIndicator {
            running: true
        }
    }

    ColumnLayout {
        objectName: "homeLoadFailed"
        visible: vm.loadFailed
        anchors.centerIn: parent
        width: Math.min(480, page.width - 48)
        spacing: 10
        AppIcon {
            name: "error_outline"
            size: 36
            color: AppTheme.error
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "loadFailedTitle"
            text: vm.loadFailedTitle
            color: AppTheme.onSurface
            font.pixelSize: 17
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Accessible.name: text
        }
        Label {
            objectName: "loadFailedDetail"
            text: vm.loadFailedDetail
            color: AppTheme.onSurfaceVariant
            font.pixelSize: 13
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Accessible.name: text
        }
    }

    Flickable {
        id: scroller
        objectName: "homeScroller"
        anchors.fill: parent
        visible: vm.ready
        clip: true
        contentWidth: width
        contentHeight: place.extent
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: content
            objectName: "homeColumn"
            width: place.width
            x: place.x
            y: place.y
            spacing: 10

            Label {
                objectName: "readOnlyNotice"
                visible: vm.readOnly
                text: vm.readOnlyNotice
                color: AppTheme.error
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }

            // Top bar
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Label {
                    objectName: "todayLabel"
                    text: vm.todayLabel
                    color: AppTheme.onSurfaceVariant
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1.2
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.fillWidth: true
                    Accessible.name: text
                }
                // Today's stretches, in the day view.
                ToolButton {
                    id: todayTimes
                    objectName: "todayTimesButton"
                    visible: vm.ready
                    implicitWidth: 36
                    implicitHeight: 36
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    Accessible.name: vm.todayTimesName
                    HintToolTip {
                        control: todayTimes
                        text: vm.todayTimesName
                    }
                    contentItem: AppIcon {
                        name: "schedule"
                        size: 20
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    FocusRing {
                        control: todayTimes
                        radius: width / 2
                    }
                    onClicked: Navigator.push(Pages.DayPage, {date: vm.todayDate})
                }
                Rectangle {
                    implicitWidth: pill.implicitWidth + 20
                    implicitHeight: 26
                    radius: height / 2
                    color: AppTheme.tint(AppTheme.statusColor(vm.status))
                    RowLayout {
                        id: pill
                        anchors.centerIn: parent
                        spacing: 6
                        Rectangle {
                            width: 7
                            height: 7
                            radius: 3.5
                            color: AppTheme.statusColor(vm.status)
                        }
                        Label {
                            objectName: "statusText"
                            text: vm.statusText
                            color: AppTheme.statusColor(vm.status)
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            Accessible.name: text
                        }
                    }
                }
                ToolButton {
                    id: compactButton
                    objectName: "compactViewButton"
                    readonly property string label: vm.compactToggleText
                    implicitWidth: 36
                    implicitHeight: 36
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    contentItem: AppIcon {
                        name: "picture_in_picture_alt"
                        size: 20
                        color: AppTheme.onSurface
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    HintToolTip {
                        control: compactButton
                        text: vm.compactToolTip
                    }
                    Accessible.name: label
                    Accessible.description: vm.compactNote
                    onClicked: CompactView.toggle()
                    FocusRing {
                        control: compactButton
                        radius: width / 2
                    }
                }
                ToolButton {
                    id: shareButton
                    objectName: "shareButton"
                    implicitWidth: 36
                    implicitHeight: 36
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    contentItem: AppIcon {
                        name: "share"
                        size: 20
                        color: AppTheme.onSurface
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    HintToolTip {
                        control: shareButton
                        text: vm.shareTooltip
                    }
                    Accessible.name: vm.shareTooltip
                    onClicked: {
                        vm.openShareCard()
                        Navigator.push(Pages.BattleCardPage)
                    }
                    FocusRing {
                        control: shareButton
                        radius: width / 2
                    }
                }
            }

            // Amount block
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    objectName: "amountCaption"
                    text: vm.amountCaption
                    color: AppTheme.onSurfaceVariant
                    font.pixelSize: 14
                    Accessible.name: text
                }
                Row {
                    spacing: 6
                    Label {
                        text: vm.amountSign
                        color: AppTheme.amountTop
                        font.pixelSize: 26
                        font.weight: Font.DemiBold
                        anchors.baseline: amount.baseline
                    }
                    HomeGradientText {
                        id: amount
                        objectName: "amountText"
                        text: vm.amountNumber
                        font.pixelSize: 54
                        font.weight: Font.Bold
                        topColor: AppTheme.amountTop
                        bottomColor: AppTheme.amountBottom
                        Accessible.name: vm.amountAccessibleName
                    }
                }
                Label {
                    objectName: "wageLine"
                    text: vm.wageLine
                    color: AppTheme.onSurfaceVariant
                    font.pixelSize: 13
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Accessible.name: text
                }
            }

            // Countdown panel, ending with the goal row
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: panel.implicitHeight + 32
                radius: AppTheme.cardRadius
                color: AppTheme.surface
                border.color: AppTheme.panelBorder
                ColumnLayout {
                    id: panel
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    RowLayout {
                        spacing: 18
                        Layout.fillWidth: true
                        HomeRing {
                            objectName: "ring"
                            progress: vm.ringProgress
                            color: AppTheme.phaseColor(vm.phase)
                            label: vm.ringLabel
                            labelColor: AppTheme.phaseTextColor(vm.phase)
                        }
                        ColumnLayout {
                            spacing: 4
                            Layout.fillWidth: true
                            Label {
                                objectName: "untilOffWork"
                                text: vm.untilOffWork
                                color: AppTheme.onSurfaceVariant
                                font.pixelSize: 13
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                                Accessible.name: text
                            }
                            Label {
                                objectName: "headline"
                                text: vm.headline
                                color: AppTheme.onSurface
                                font.pixelSize: 22
                                font.weight: Font.DemiBold
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                                Accessible.name: text
                            }
                            Label {
                                objectName: "fishLine"
                                text: vm.fishLine
                                color: AppTheme.tertiary
                                font.pixelSize: 13
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                                Accessible.name: text
                            }
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: AppTheme.hairline
                    }
                    AbstractButton {
                        id: goalRow
                        objectName: "goalRow"
                        Layout.fillWidth: true
                        topPadding: 4
                        bottomPadding: 4
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        hoverEnabled: true
                        focusPolicy: Qt.StrongFocus
                        text: vm.goalText
                        Accessible.role: Accessible.Button
                        // The figures change every second: the name stays, they are described.
                        Accessible.name: vm.setGoalName
                        Accessible.description: text
                        onClicked: page.openGoalDialog()
                        FocusRing {
                            control: goalRow
                            radius: 8 + gap + border.width
                        }
                        background: Rectangle {
                            radius: 8
                            color: AppTheme.goalColor(vm.goalReached)
                            opacity: AppTheme.veil(goalRow.pressed, goalRow.hovered)
                        }
                        contentItem: ColumnLayout {
                            spacing: 8
                            RowLayout {
                                spacing: 8
                                Layout.fillWidth: true
                                AppIcon {
                                    objectName: "goalIcon"
                                    name: vm.goalIcon
                                    color: AppTheme.goalColor(vm.goalReached)
                                    size: 18
                                }
                                Label {
                                    objectName: "goalText"
                                    text: vm.goalText
                                    color: AppTheme.goalColor(vm.goalReached)
                                    font.pixelSize: 14
                                    font.weight: Font.Medium
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    Layout.fillWidth: true
                                    Accessible.name: text
                                }
                                AppIcon {
                                    name: "chevron_right"
                                    color: AppTheme.onSurfaceVariant
                                    size: 20
                                }
                            }
                            Rectangle {
                                objectName: "goalBar"
                                readonly property real value: vm.goalBarValue
                                visible: vm.goalBarVisible
                                Layout.fillWidth: true
                                implicitHeight: 4
                                radius: 2
                                color: AppTheme.goalTrack(vm.goalReached)
                                Rectangle {
                                    width: parent.width * parent.value
                                    height: parent.height
                                    radius: parent.radius
                                    color: AppTheme.goalColor(vm.goalReached)
                                }
                            }
                        }
                    }
                }
            }

            // The two activity buttons
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                HomeActionButton {
                    objectName: "focusWorkButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: vm.focusWorkText
                    iconName: "work"
                    tone: AppTheme.primary
                    filledInk: AppTheme.onPrimary
                    filled: vm.focusFilled
                    toolTipText: KeyTable.hint(vm.focusWorkText, "focusWork")
                    onClicked: vm.focusWork()
                }
                HomeActionButton {
                    objectName: "startFishButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: vm.startFishText
                    iconName: "sailing"
                    tone: AppTheme.tertiary
                    filledInk: AppTheme.onTertiary
                    filled: vm.fishFilled
                    toolTipText: KeyTable.hint(vm.startFishText, "startFishing")
                    onClicked: vm.startFishing()
                }
            }

            // Ledger
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Rectangle {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 4
                    implicitHeight: 1
                    color: AppTheme.hairline
                }
                HomeLedgerRow {
                    objectName: "ledgerEarned"
                    valueObjectName: "ledgerEarnedValue"
                    Layout.fillWidth: true
                    tappable: true
                    label: vm.earnedLabel
                    value: vm.earnedValue
                    labelColor: AppTheme.onSurfaceVariant
                    valueColor: AppTheme.primary
                    onClicked: page.openBill()
                }
                HomeLedgerRow {
                    valueObjectName: "ledgerEquivalentValue"
                    Layout.fillWidth: true
                    label: vm.equivalentLabel
                    value: vm.equivalentValue
                    labelColor: AppTheme.onSurfaceVariant
                    valueColor: AppTheme.tertiary
                }
                HomeLedgerRow {
                    valueObjectName: "ledgerWeekValue"
                    Layout.fillWidth: true
                    label: vm.weekLabel
                    value: vm.weekValue
                    labelColor: AppTheme.onSurfaceVariant
                    valueColor: AppTheme.onSurface
                }
            }

            // Streak line
            RowLayout {
                objectName: "streakLine"
                visible: vm.streakVisible
                Layout.fillWidth: true
                spacing: 8
                AppIcon {
                    name: "local_fire_department"
                    color: AppTheme.secondary
                    size: 18
                }
                Label {
                    objectName: "streakText"
                    text: vm.streakText
                    color: AppTheme.secondary
                    font.pixelSize: 13
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.fillWidth: true
                    Accessible.name: text
                }
            }

            // Quick row
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                HomeQuickButton {
                    objectName: "fishBillButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: vm.fishBillText
                    iconName: "receipt_long"
                    tone: AppTheme.tertiary
                    onClicked: page.openBill()
                }
                HomeQuickButton {
                    objectName: "goalButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: vm.goalButtonText
                    iconName: "flag"
                    tone: AppTheme.secondary
                    onClicked: page.openGoalDialog()
                }
                HomeQuickButton {
                    objectName: "clockOutButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: vm.clockOutText
                    iconName: "logout"
                    tone: AppTheme.onSurfaceVariant
                    toolTipText: KeyTable.hint(vm.clockOutText, "clockOut")
                    onClicked: page.openSettlement()
                }
            }
        }
    }

    Component {
        id: settlementComponent
        SettlementDialog {}
    }
    Component {
        id: billComponent
        FishBillDialog {}
    }
    Component {
        id: goalComponent
        GoalDialog {}
    }
    Component {
        id: awayComponent
        AwayDialog {}
    }
}
