pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillo

// The countdown ring: a progress ring with its label in the centre.
ProgressRing {
    id: root
    property alias label: ringLabel.text
    property alias labelColor: ringLabel.color
    trackColor: AppTheme.ringTrack
    thickness: 7
    implicitWidth: 74
    implicitHeight: 74

    Label {
        id: ringLabel
        objectName: "ringLabel"
        anchors.centerIn: parent
        font.pixelSize: 17
        font.weight: Font.DemiBold
        Accessible.name: text
    }
}
