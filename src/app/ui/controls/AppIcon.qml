pragma ComponentBehavior: Bound

import QtQuick
import Quillo

// A Material icon by name, drawn from the Material Icons font (ligatures).
Text {
    id: root
    property string name
    property real size: 21
    text: name
    font.family: "Material Icons"
    font.pixelSize: size
    color: AppTheme.onSurface
    renderType: Text.QtRendering
    Accessible.ignored: true
}
