pragma ComponentBehavior: Bound

import QtQuick
import Quillo

// A flat rounded panel on the page background.
Rectangle {
    color: AppTheme.surface
    radius: AppTheme.cardRadius
    border.width: 1
    border.color: AppTheme.outline
}
