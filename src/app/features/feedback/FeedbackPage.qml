pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillo

// A free-text message handed to the mail program as a pre-filled mail.
Page {
    id: root
    objectName: "feedbackPage"
    // A screen reader names the page by its title.
    Accessible.name: LocaleProvider.texts.feedback

    background: Rectangle {
        color: AppTheme.background
    }

    FeedbackModel {
        id: feedback
        objectName: "feedbackModel"
        locale: LocaleProvider
        urlOpener: UrlOpener
        onDialogRequested: {
            notice.message = feedback.dialogText
            notice.buttonText = feedback.dialogButton
            notice.open()
        }
    }

    header: PageTitleBar {
        title: LocaleProvider.texts.feedback
        backName: "feedbackBack"
        onBack: Navigator.pop()
    }

    CentredColumn {
        id: place
        viewportWidth: flick.width
        viewportHeight: flick.height
        contentHeight: content.implicitHeight
        margin: 24
        padding: 8
        bottomPadding: 24
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: place.extent
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: content
            width: place.width
            x: place.x
            y: place.y
            spacing: 16

            ScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: lineMetrics.lineSpacing * feedback.fieldLines
                                        + message.topPadding + message.bottomPadding

                TextArea {
                    id: message
                    objectName: "feedbackField"
                    placeholderText: LocaleProvider.texts.inputFeedbackContent
                    placeholderTextColor: AppTheme.onSurfaceVariant
                    wrapMode: TextEdit.Wrap
                    font: AppTheme.font("bodyLarge")
                    color: AppTheme.onSurface
                    selectionColor: AppTheme.selection
                    selectedTextColor: AppTheme.onSurface
                    padding: 16
                    Accessible.role: Accessible.EditableText
                    Accessible.name: text !== "" ? text : placeholderText
                    Accessible.description: placeholderText
                    background: Rectangle {
                        color: AppTheme.surfaceHigh
                        radius: AppTheme.fieldRadius
                        border.width: message.activeFocus ? AppTheme.focusedBorderWidth : 1
                        border.color: message.activeFocus ? AppTheme.primary : AppTheme.outline
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                AppButton {
                    objectName: "feedbackSubmit"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "send"
                    text: LocaleProvider.texts.submit
                    accent: feedback.submitFill
                    accentInk: feedback.submitInk
                    onClicked: feedback.submit(message.text)
                }
                AppButton {
                    objectName: "feedbackClear"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "clear"
                    text: LocaleProvider.texts.clear
                    accent: feedback.clearFill
                    accentInk: feedback.clearInk
                    onClicked: message.clear()
                }
            }
        }
    }

    FontMetrics {
        id: lineMetrics
        font: message.font
    }

    MessageDialog {
        id: notice
        objectName: "feedbackDialog"
    }
}
