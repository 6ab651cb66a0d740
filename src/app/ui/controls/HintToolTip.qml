import QtQuick
import QtQuick.Templates as T

// A control's own tooltip: shown on hover after a pause, at once while the control has the
// keyboard focus. Its own instance, not the shared attached one, so that it goes with its
// control (the shared one outlived a destroyed control and warned). The popup (HintPopup) is
// built the first time it is wanted and kept: a screen of buttons starts without one each.
Loader {
    id: hint
    required property T.Control control
    property string text
    // Under the control instead of above it, where the row above must stay readable.
    property bool below: false
    readonly property bool wanted: hint.text !== ""
                                   && (hint.control.hovered || hint.control.visualFocus)
    onWantedChanged: {
        if (hint.wanted && !hint.item)
            hint.setSource("HintPopup.qml", {hint: hint})
    }
}
