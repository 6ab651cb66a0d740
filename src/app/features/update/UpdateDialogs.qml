pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// The update entry's three dialogs, each shown while the prompt is in its state. None of them
// closes by a tap outside: only their own buttons (or the flow) end them. Escape on the download
// dialog does what its button does (Cancel, or OK once it has failed).
Item {
    id: root

    required property UpdatePrompt prompt

    AppDialog {
        objectName: "updateChecking"
        visible: root.prompt.state === UpdatePrompt.Checking
        closePolicy: Popup.NoAutoClose
        topPadding: 24

        RowLayout {
            spacing: 16
            BusyIndicator {
                running: parent.visible
                implicitWidth: 32
                implicitHeight: 32
                Accessible.name: checkingLabel.text
            }
            Label {
                id: checkingLabel
                objectName: "updateCheckingText"
                text: root.prompt.checkingText
                color: AppTheme.onSurface
                font: AppTheme.font("bodyLarge")
                Accessible.name: text
            }
        }
    }

    AppDialog {
        objectName: "updateOffer"
        visible: root.prompt.state === UpdatePrompt.Offering
        closePolicy: Popup.NoAutoClose
        width: Math.min(460, parent ? parent.width - 48 : 460)
        title: root.prompt.offerTitle

        // Long notes scroll; the dialog stays within the window.
        ScrollView {
            id: notes
            anchors.fill: parent
            visible: root.prompt.hasBody
            implicitHeight: visible ? Math.min(offerBody.implicitHeight, 320) : 0
            contentWidth: availableWidth

            ColumnLayout {
                id: offerBody
                width: notes.availableWidth
                spacing: 8

                Label {
                    objectName: "updateWhatsNew"
                    visible: text !== ""
                    text: root.prompt.whatsNewTitle
                    font.bold: true
                    color: AppTheme.onSurface
                    Accessible.name: text
                }
                Label {
                    objectName: "updateDescription"
                    visible: text !== ""
                    Layout.fillWidth: true
                    text: root.prompt.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.onSurface
                    Accessible.name: text
                }
                Label {
                    objectName: "updateSizeLine"
                    visible: text !== ""
                    Layout.fillWidth: true
                    text: root.prompt.sizeLine
                    font: AppTheme.font("bodySmall")
                    color: AppTheme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    Accessible.name: text
                }
            }
        }

        footer: Item {
            implicitHeight: offerButtons.implicitHeight + 24
            RowLayout {
                id: offerButtons
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.top: parent.top
                spacing: 8
                AppButton {
                    objectName: "updateLater"
                    kind: ButtonStyle.Plain
                    text: root.prompt.laterText
                    onClicked: root.prompt.later()
                }
                AppButton {
                    objectName: "updateNow"
                    text: root.prompt.updateNowText
                    onClicked: root.prompt.updateNow()
                }
            }
        }
    }

    AppDialog {
        id: download
        objectName: "updateDownload"
        readonly property bool failed: root.prompt.state === UpdatePrompt.Failed
        readonly property bool downloading: root.prompt.state === UpdatePrompt.Downloading
        visible: root.prompt.state === UpdatePrompt.Downloading
                 || root.prompt.state === UpdatePrompt.Installing || failed
        closePolicy: Popup.NoAutoClose
        width: Math.min(400, parent ? parent.width - 48 : 400)
        title: root.prompt.downloadTitle

        ColumnLayout {
            anchors.fill: parent
            spacing: 8

            ProgressBar {
                objectName: "updateProgressBar"
                visible: !download.failed
                Layout.fillWidth: true
                from: 0
                to: 1
                value: root.prompt.progress
                Accessible.name: root.prompt.percentText
            }
            Label {
                objectName: "updatePercent"
                visible: !download.failed
                Layout.alignment: Qt.AlignHCenter
                text: root.prompt.percentText
                color: AppTheme.onSurface
                Accessible.name: text
            }
            Label {
                objectName: "updateError"
                visible: download.failed
                Layout.fillWidth: true
                text: root.prompt.errorText
                color: AppTheme.error
                wrapMode: Text.Wrap
                Accessible.name: text
            }
        }

        // Escape stays with the dialog while it is open (a modal popup holds the window's keys).
        Shortcut {
            objectName: "updateDownloadEscape"
            sequence: KeyTable.back
            enabled: download.visible && (download.downloading || download.failed)
            onActivated: download.failed ? root.prompt.acknowledge() : root.prompt.cancel()
        }

        footer: Item {
            visible: download.failed || download.downloading
            implicitHeight: visible ? okButton.implicitHeight + 24 : 0
            AppButton {
                id: okButton
                objectName: "updateOk"
                visible: download.failed
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.top: parent.top
                kind: ButtonStyle.Plain
                text: root.prompt.okText
                onClicked: root.prompt.acknowledge()
            }
            AppButton {
                objectName: "updateCancel"
                visible: download.downloading
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.top: parent.top
                kind: ButtonStyle.Plain
                text: root.prompt.cancelText
                onClicked: root.prompt.cancel()
            }
        }
    }
}
