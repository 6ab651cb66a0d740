pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// One day: its totals, a strip of the day from 00:00 to 24:00 with the stretches in their
// status's colour, and the list of stretches, each opening its edit form; a button adds one.
Page {
    id: page
    objectName: "dayPage"
    Accessible.name: vm.title

    // "yyyy-MM-dd", given by the screen that opens this one.
    property string date

    background: Rectangle {
        color: AppTheme.background
    }

    DayViewModel {
        id: vm
        objectName: "dayViewModel"
        date: page.date
        editor: DayEditor
        app: AppProvider
        settings: UserSettings
        navigator: Navigator
        locale: LocaleProvider
    }

    header: PageTitleBar {
        title: vm.title
        backName: "dayBack"
        onBack: vm.back()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (flick.width - width) / 2
            y: 16
            width: Math.min(720, flick.width - 48)
            spacing: 12

            Label {
                objectName: "dayTotals"
                text: vm.totals
                font: AppTheme.font("titleMedium")
                color: AppTheme.onSurface
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Accessible.name: text
            }
            Label {
                objectName: "dayNote"
                visible: text !== ""
                text: vm.note
                font: AppTheme.font("bodyMedium")
                color: AppTheme.onSurfaceVariant
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Accessible.name: text
            }

            // The day from midnight to midnight.
            Item {
                objectName: "dayStrip"
                Layout.fillWidth: true
                implicitHeight: 48
                Accessible.role: Accessible.Graphic
                Accessible.name: vm.stripName
                Rectangle {
                    id: ground
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 28
                    radius: 6
                    color: AppTheme.surfaceHigh
                    border.width: 1
                    border.color: AppTheme.outline
                    Repeater {
                        model: vm.segments
                        delegate: Rectangle {
                            required property var modelData
                            x: modelData.x * ground.width
                            width: Math.max(2, modelData.width * ground.width)
                            height: ground.height
                            radius: 4
                            color: AppTheme.statusColor(modelData.status)
                        }
                    }
                }
                Repeater {
                    model: vm.hourMarks
                    delegate: Label {
                        required property var modelData
                        x: Math.min(ground.width - implicitWidth,
                                    Math.max(0, modelData.x * ground.width - implicitWidth / 2))
                        y: ground.height + 4
                        text: modelData.text
                        font: AppTheme.font("labelSmall")
                        color: AppTheme.onSurfaceVariant
                        Accessible.ignored: true
                    }
                }
            }

            Repeater {
                model: vm.rows
                delegate: ItemDelegate {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "stretchRow_" + index
                    Layout.fillWidth: true
                    text: modelData.text
                    enabled: vm.canEdit
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: text
                    contentItem: RowLayout {
                        spacing: 12
                        Rectangle {
                            implicitWidth: 10
                            implicitHeight: 10
                            radius: 5
                            color: AppTheme.statusColor(row.modelData.status)
                        }
                        Label {
                            text: row.text
                            font: AppTheme.font("bodyLarge")
                            color: AppTheme.onSurface
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                            Accessible.ignored: true
                        }
                        AppIcon {
                            name: "edit"
                            size: 18
                            color: AppTheme.onSurfaceVariant
                        }
                    }
                    FocusRing {
                        control: row
                    }
                    onClicked: editor.openFor(row.modelData.id)
                }
            }

            AppButton {
                objectName: "stretchAdd"
                visible: vm.canEdit
                kind: ButtonStyle.Tonal
                iconName: "add"
                text: vm.addText
                Layout.alignment: Qt.AlignLeft
                onClicked: editor.openNew()
            }
        }
    }

    StretchEditDialog {
        id: editor
        date: page.date
    }
}
