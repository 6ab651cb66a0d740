pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// Picks a time of day on an hour wheel and a minute wheel; `picked` carries "HH:mm".
AppDialog {
    id: root
    objectName: "timePickerWheel"

    property string initialText
    signal picked(string time)

    width: 320
    title: LocaleProvider.texts.pickTime

    TimeWheelModel {
        id: wheel
    }

    onAboutToShow: {
        wheel.initialText = root.initialText
        hours.currentIndex = wheel.hour
        minutes.currentIndex = wheel.minute
    }

    Component {
        id: wheelEntry
        Text {
            required property int index
            readonly property real distance: Math.abs(Tumbler.displacement)
            text: wheel.entryText(index)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: AppTheme.font(distance < 0.5 ? "headlineSmall" : "titleMedium")
            color: distance < 0.5 ? AppTheme.onSurface : AppTheme.onSurfaceVariant
            opacity: Math.max(0.15, 1.0 - distance / 2.6)
            Accessible.ignored: true
        }
    }

    Item {
        anchors.fill: parent
        implicitHeight: 160
        implicitWidth: 272

        Rectangle {
            // The band that marks the selected entries.
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: 160 / 5
            radius: AppTheme.fieldRadius
            color: AppTheme.tonalPrimary
            border.width: 1
            border.color: AppTheme.tonalPrimaryBorder
        }

        RowLayout {
            anchors.fill: parent
            spacing: 6

            Item { Layout.fillWidth: true }
            // Each drum is read as a spin box named by what it sets, its value the number.
            // A plain item carries that: a control puts its own role back when a reader
            // starts listening.
            Item {
                objectName: "hourDrum"
                readonly property int value: hours.currentIndex
                readonly property int from: 0
                readonly property int to: hours.count - 1
                implicitWidth: 76
                Layout.fillHeight: true
                Accessible.role: Accessible.SpinBox
                Accessible.name: LocaleProvider.texts.hourWheel
                Accessible.description: wheel.entryText(hours.currentIndex)
                Tumbler {
                    id: hours
                    objectName: "hourWheel"
                    anchors.fill: parent
                    model: wheel.hourCount
                    wrap: false
                    visibleItemCount: 5
                    delegate: wheelEntry
                    Accessible.ignored: true
                    onCurrentIndexChanged: wheel.hour = currentIndex
                }
            }
            Text {
                text: ":"
                font: AppTheme.font("headlineSmall")
                color: AppTheme.onSurface
                Accessible.ignored: true
            }
            Item {
                objectName: "minuteDrum"
                readonly property int value: minutes.currentIndex
                readonly property int from: 0
                readonly property int to: minutes.count - 1
                implicitWidth: 76
                Layout.fillHeight: true
                Accessible.role: Accessible.SpinBox
                Accessible.name: LocaleProvider.texts.minuteWheel
                Accessible.description: wheel.entryText(minutes.currentIndex)
                Tumbler {
                    id: minutes
                    objectName: "minuteWheel"
                    anchors.fill: parent
                    model: wheel.minuteCount
                    wrap: false
                    visibleItemCount: 5
                    delegate: wheelEntry
                    Accessible.ignored: true
                    onCurrentIndexChanged: wheel.minute = currentIndex
                }
            }
            Item { Layout.fillWidth: true }
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        Row {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            spacing: 12
            AppButton {
                objectName: "wheelCancel"
                kind: ButtonStyle.Plain
                text: LocaleProvider.texts.cancel
                onClicked: root.close()
            }
            AppButton {
                objectName: "wheelOk"
                text: LocaleProvider.texts.ok
                onClicked: {
                    root.picked(wheel.resultText)
                    root.close()
                }
            }
        }
    }
}
