import QtQuick
import Quillo

// The page's backdrop: two soft radial glows on the window's dark background.
GlowBackdrop {
    background: AppTheme.background
    firstGlow: AppTheme.glowPrimary
    secondGlow: AppTheme.glowSecondary
}
