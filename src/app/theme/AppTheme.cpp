/*
 * Fills the colour roles for a dark or a light theme. The constructor builds the dark set, so
 * dark() needs nothing more and light() builds a second time over it.
 */
#include "theme/AppTheme.h"

AppTheme::AppTheme(QObject *parent) : QObject(parent) { build(Brightness::Dark); }

AppTheme *AppTheme::light(QObject *parent)
{
    auto *theme = new AppTheme(parent);
    // The properties are CONSTANT and send no change signal, so the light colours must be in place
    // before the theme is handed out.
    theme->build(Brightness::Light);
    return theme;
}

AppTheme *AppTheme::dark(QObject *parent) { return new AppTheme(parent); }

void AppTheme::build(Brightness brightness)
{
    isDark = brightness == Brightness::Dark;
    if (isDark) {
        primary = QColor(0x3D, 0xDC, 0x97);
        onPrimary = QColor(0x04, 0x16, 0x0F);
        secondary = QColor(0xE7, 0xC8, 0x73);
        tertiary = QColor(0xF2, 0xA6, 0x5A);
        surface = QColor(0x12, 0x15, 0x1C);
        onSurface = QColor(0xF3, 0xF5, 0xF8);
        onSurfaceVariant = QColor(0x98, 0xA1, 0xAD);
        background = QColor(0x08, 0x09, 0x0C);
    } else {
        primary = QColor(0x1B, 0xA8, 0x70);
        onPrimary = Qt::white;
        secondary = QColor(0xB5, 0x8A, 0x3C);
        tertiary = QColor(0xD9, 0x7B, 0x2E);
        surface = Qt::white;
        onSurface = QColor(0x12, 0x15, 0x1C);
        onSurfaceVariant = QColor(0x5C, 0x66, 0x72);
        background = QColor(0xF5, 0xF7, 0xF6);
    }
    // Both brightnesses share this colour.
    error = QColor(0xE5, 0x54, 0x6C);
}
