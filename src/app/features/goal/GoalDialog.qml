pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillo

// Sets, changes or clears today's earnings goal. Open it with open().
AppDialog {
    id: root
    objectName: "goalDialog"

    width: Math.min(440, parent ? parent.width - 48 : 440)
    title: LocaleProvider.texts.setGoal

    GoalDialogModel {
        id: goal
        settings: UserSettings
    }

    onAboutToShow: {
        goal.snapshot()
        field.text = goal.initialText
    }
    onOpened: field.input.forceActiveFocus()

    FormField {
        id: field
        objectName: "goalField"
        anchors.fill: parent
        // The goal is in the chosen currency.
        label: LocaleProvider.currencySymbol
        placeholder: LocaleProvider.texts.goalHint
        numeric: true
        input.onAccepted: okButton.clicked()
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        RowLayout {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 16
            anchors.rightMargin: 24
            spacing: 8

            AppButton {
                objectName: "goalClear"
                visible: goal.canClear
                kind: ButtonStyle.Plain
                accent: AppTheme.error
                text: LocaleProvider.texts.clear
                onClicked: {
                    goal.clearGoal()
                    root.close()
                }
            }
            Item { Layout.fillWidth: true }
            AppButton {
                objectName: "goalCancel"
                kind: ButtonStyle.Plain
                text: LocaleProvider.texts.cancel
                onClicked: root.close()
            }
            AppButton {
                id: okButton
                objectName: "goalOk"
                text: LocaleProvider.texts.ok
                onClicked: {
                    goal.accept(field.text)
                    root.close()
                }
            }
        }
    }
}
