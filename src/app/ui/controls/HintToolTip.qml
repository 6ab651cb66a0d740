import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// A control's own tooltip: shown on hover after a pause, at once while the control has the
// keyboard focus. Its own instance, not the shared attached one, so that it goes with its
// control (the shared one outlived a destroyed control and warned).
ToolTip {
    id: tip
    required property T.Control control
    // Under the control instead of above it, where the row above must stay readable.
    property bool below: false
    parent: tip.control
    y: tip.below ? tip.control.height + 4 : -implicitHeight - 4
    visible: tip.text !== "" && (tip.control.hovered || tip.control.visualFocus)
    delay: tip.control.visualFocus ? 0 : 600
}
