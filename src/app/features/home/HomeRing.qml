import QtQuick
import QtQuick.Controls
import Quillo

// A circular progress ring with a round cap and a label in its centre. Painted on a
// Canvas so that the arc is antialiased with every scene-graph backend.
Item {
    id: root
    property real progress: 0
    property color color: "white"
    property color trackColor: AppTheme.ringTrack
    property string label
    property color labelColor: "white"
    property real thickness: 7
    implicitWidth: 74
    implicitHeight: 74

    onProgressChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onTrackColorChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const cx = width / 2
            const cy = height / 2
            const r = (Math.min(width, height) - root.thickness) / 2
            ctx.lineWidth = root.thickness
            ctx.lineCap = "round"
            ctx.strokeStyle = root.trackColor
            ctx.beginPath()
            ctx.arc(cx, cy, r, 0, 2 * Math.PI, false)
            ctx.stroke()
            if (root.progress > 0) {
                const start = -Math.PI / 2
                ctx.strokeStyle = root.color
                ctx.beginPath()
                ctx.arc(cx, cy, r, start, start + 2 * Math.PI * Math.min(root.progress, 1), false)
                ctx.stroke()
            }
        }
    }

    Label {
        objectName: "ringLabel"
        anchors.centerIn: parent
        text: root.label
        color: root.labelColor
        font.pixelSize: 17
        font.weight: Font.DemiBold
        Accessible.name: text
    }
}
