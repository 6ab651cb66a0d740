pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Quillo

// The keyboard focus ring: a border just outside the control, shown while the control has
// the focus from the keyboard (Tab, Shift+Tab), not after a click. Placed inside the control.
Rectangle {
    id: ring
    objectName: "focusRing"

    // Any control of any style: the templates' type, which every styled control derives from.
    required property T.Control control
    property real gap: AppTheme.focusRingGap

    anchors.fill: parent
    anchors.margins: -(gap + border.width)
    radius: 12
    color: "transparent"
    border.width: AppTheme.focusRingWidth
    border.color: AppTheme.focusRing
    visible: ring.control.visualFocus
    z: 100
}
