import QtQuick
import QtQuick.Shapes

// The page's backdrop: two soft radial glows on the dark background.
Item {
    id: root
    property color firstGlow: "#293ddc97"
    property color secondGlow: "#1ae7c873"
    clip: true

    component Glow: Shape {
        id: glow
        property color tone
        property real diameter: 600
        width: diameter
        height: diameter
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: glow.diameter / 2
                centerY: glow.diameter / 2
                centerRadius: glow.diameter / 2
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: glow.tone }
                GradientStop { position: 1; color: Qt.rgba(glow.tone.r, glow.tone.g, glow.tone.b, 0) }
            }
            startX: 0; startY: 0
            PathLine { x: glow.diameter; y: 0 }
            PathLine { x: glow.diameter; y: glow.diameter }
            PathLine { x: 0; y: glow.diameter }
            PathLine { x: 0; y: 0 }
        }
    }

    Glow {
        tone: root.firstGlow
        diameter: Math.max(520, root.width * 0.6)
        x: -diameter * 0.3
        y: -diameter * 0.35
    }
    Glow {
        tone: root.secondGlow
        diameter: Math.max(460, root.width * 0.5)
        x: root.width - diameter * 0.65
        y: root.height - diameter * 0.6
    }
}
