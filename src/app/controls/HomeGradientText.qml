import QtQuick

// Text painted with a vertical gradient. Thin horizontal bands of the same text, each
// clipped and tinted, stand in for a shader: crisp glyphs with every renderer.
Item {
    id: root
    property string text
    property font font
    property color topColor: "white"
    property color bottomColor: "white"
    property int bands: 16
    implicitWidth: probe.implicitWidth
    implicitHeight: probe.implicitHeight
    baselineOffset: probe.baselineOffset
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: probe
        visible: false
        text: root.text
        font: root.font
    }

    Repeater {
        model: root.bands
        Item {
            required property int index
            readonly property real f: root.bands > 1 ? index / (root.bands - 1) : 0
            y: Math.floor(index * root.height / root.bands)
            width: root.width
            height: Math.floor((index + 1) * root.height / root.bands) - y
            clip: true
            Text {
                y: -parent.y
                text: root.text
                font: root.font
                color: Qt.rgba(root.topColor.r + (root.bottomColor.r - root.topColor.r) * parent.f,
                               root.topColor.g + (root.bottomColor.g - root.topColor.g) * parent.f,
                               root.topColor.b + (root.bottomColor.b - root.topColor.b) * parent.f,
                               1)
            }
        }
    }
}
