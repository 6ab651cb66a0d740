pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillo

// The small, widely spaced caption above a settings card.
Label {
    font.pixelSize: 12
    font.weight: Font.Bold
    font.letterSpacing: 1.2
    color: AppTheme.primary
    leftPadding: 6
    topPadding: 8
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
