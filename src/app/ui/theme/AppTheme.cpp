/*
 * Fills one set of colour roles, dark or light, and answers how text, states and pointer feedback
 * look. build() first assigns the base colours, then derives the translucent ones from them. The
 * constructor runs it for dark and light() runs it again, both before the object is handed out,
 * because QML sees the roles as constant properties and gets no change signal. Text styles come
 * from one static table, which font() turns into a QFont.
 */
#include "ui/theme/AppTheme.h"

AppTheme::AppTheme(QObject *parent) : QObject(parent)
{
    build(Brightness::Dark);
}

AppTheme *AppTheme::light(QObject *parent)
{
    auto *theme = new AppTheme(parent);
    // The constructor has already built the dark set. This leaves no dark role behind only because
    // build() assigns the same roles in both branches; a colour added to one branch must be added
    // to the other.
    theme->build(Brightness::Light);
    return theme;
}

AppTheme *AppTheme::dark(QObject *parent)
{
    return new AppTheme(parent);
}

const AppTheme &AppTheme::shown()
{
    // Built on the first call and shared by later callers for the rest of the program.
    static const AppTheme theme;
    return theme;
}

void AppTheme::build(Brightness brightness)
{
    isDark = brightness == Brightness::Dark;
    if (isDark) {
        primary = QColor(0x3D, 0xDC, 0x97);
        onPrimary = QColor(0x04, 0x16, 0x0F);
        secondary = QColor(0xE7, 0xC8, 0x73);
        tertiary = QColor(0xF2, 0xA6, 0x5A);
        onTertiary = QColor(0x20, 0x13, 0x06);
        surface = QColor(0x12, 0x15, 0x1C);
        surfaceHigh = QColor(0x1A, 0x1E, 0x27);
        onSurface = QColor(0xF3, 0xF5, 0xF8);
        onSurfaceVariant = QColor(0x98, 0xA1, 0xAD);
        // The fourth number is the alpha out of 255: 0x1A is 26, so the line shows at about 10
        // percent.
        outline = QColor(0xF3, 0xF5, 0xF8, 0x1A);
        background = QColor(0x08, 0x09, 0x0C);
        scrim = QColor(0, 0, 0, 0xA0);
    } else {
        primary = QColor(0x1B, 0xA8, 0x70);
        onPrimary = Qt::white;
        secondary = QColor(0xB5, 0x8A, 0x3C);
        tertiary = QColor(0xD9, 0x7B, 0x2E);
        onTertiary = Qt::white;
        surface = Qt::white;
        surfaceHigh = QColor(0xEE, 0xF1, 0xEF);
        onSurface = QColor(0x12, 0x15, 0x1C);
        onSurfaceVariant = QColor(0x5C, 0x66, 0x72);
        outline = QColor(0x12, 0x15, 0x1C, 0x1F);
        background = QColor(0xF5, 0xF7, 0xF6);
        scrim = QColor(0, 0, 0, 0x60);
    }
    error = QColor(0xE5, 0x54, 0x6C);
    // From here on colours are derived from the roles above, so these lines must stay below both
    // branches. An alpha of 0.16 comes to about 41 of 255.
    glowPrimary = withAlpha(primary, 0.16);
    glowSecondary = withAlpha(secondary, 0.10);
    ringTrack = isDark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 20);
    panelBorder = withAlpha(onSurface, 0.06);
    hairline = withAlpha(onSurface, 0.08);
    dialogDivider = withAlpha(onSurfaceVariant, 0.15);
    selection = withAlpha(primary, 0.35);
    tonalPrimary = withAlpha(primary, tonalAlpha);
    tonalPrimaryBorder = withAlpha(primary, tonalBorderAlpha);
    amountTop = isDark ? QColor(Qt::white) : onSurface;
    amountBottom = isDark ? QColor(0xB4, 0xF2, 0xD4) : primary;
    focusRing = onSurface;
}

const QList<AppTheme::TextStyle> &AppTheme::textStyles()
{
    // The toolkit's standard type scale; the bold, tight headings and the airy body text
    // are the app's own adjustments.
    static const QList<TextStyle> styles{
        {QStringLiteral("displayLarge"), 57, 800, -1.4},
        {QStringLiteral("displayMedium"), 45, 400, 0.0},
        {QStringLiteral("displaySmall"), 36, 400, 0.0},
        {QStringLiteral("headlineLarge"), 32, 800, -0.8},
        {QStringLiteral("headlineMedium"), 28, 400, 0.0},
        {QStringLiteral("headlineSmall"), 24, 400, 0.0},
        {QStringLiteral("titleLarge"), 22, 800, -0.4},
        {QStringLiteral("titleMedium"), 16, 700, -0.2},
        {QStringLiteral("titleSmall"), 14, 600, 0.1},
        {QStringLiteral("labelLarge"), 14, 600, 0.1},
        {QStringLiteral("labelMedium"), 12, 500, 0.5},
        {QStringLiteral("labelSmall"), 11, 500, 0.5},
        {QStringLiteral("bodyLarge"), 16, 400, 0.5},
        {QStringLiteral("bodyMedium"), 14, 400, 0.25},
        {QStringLiteral("bodySmall"), 12, 400, 0.4},
    };
    return styles;
}

AppTheme::TextStyle AppTheme::textStyle(const QString &name)
{
    const QList<TextStyle> &styles = textStyles();
    for (const TextStyle &style : styles) {
        if (style.name == name)
            return style;
    }
    // An unknown name looks itself up once more as bodyMedium. The recursion ends there only while
    // the table holds an entry of that name.
    return textStyle(QStringLiteral("bodyMedium"));
}

QFont AppTheme::font(const QString &style) const
{
    const TextStyle spec = textStyle(style);
    QFont f;
    f.setPixelSize(spec.pixelSize);
    f.setWeight(static_cast<QFont::Weight>(spec.weight));
    // Absolute spacing is added in pixels, not as a percentage: displayLarge draws its letters 1.4
    // pixels closer together.
    f.setLetterSpacing(QFont::AbsoluteSpacing, spec.letterSpacing);
    // Marked as set so that no control style turns labels into capitals.
    f.setCapitalization(QFont::MixedCase);
    return f;
}

QColor AppTheme::withAlpha(const QColor &color, qreal alpha)
{
    QColor c = color;
    // Replaces the colour's own alpha, it does not multiply it: outline at 0.5 becomes half
    // opaque, whatever it was before. Values out of range are clamped, so 1.4 gives an opaque
    // colour.
    c.setAlphaF(static_cast<float>(qBound(0.0, alpha, 1.0)));
    return c;
}

QColor AppTheme::statusColor(WorkStatus status) const
{
    switch (status) {
    case WorkStatus::working:
        return primary;
    case WorkStatus::slacking:
        return tertiary;
    case WorkStatus::idle:
        // Idle shares the return below with a value outside the three cases.
        break;
    }
    return onSurfaceVariant;
}

QColor AppTheme::phaseColor(WorkPhase phase) const
{
    return phase == WorkPhase::working ? primary : onSurfaceVariant;
}

QColor AppTheme::phaseTextColor(WorkPhase phase) const
{
    return phase == WorkPhase::working ? onSurface : onSurfaceVariant;
}

QColor AppTheme::overlay(bool pressed, bool hovered) const
{
    // A pressed control is usually hovered as well, so press is tested first here and in the
    // functions below.
    if (pressed)
        return pressedOverlay;
    return hovered ? hoverOverlay : QColor(Qt::transparent);
}

qreal AppTheme::veil(bool pressed, bool hovered)
{
    return pressed ? 0.12 : hovered ? 0.06 : 0.0;
}

qreal AppTheme::strongVeil(bool pressed, bool hovered)
{
    return pressed ? 0.16 : hovered ? 0.07 : 0.0;
}

qreal AppTheme::fade(bool pressed, bool hovered)
{
    // Runs opposite to the veils: this is the ground's own opacity, full at rest and lowest when
    // pressed.
    return pressed ? 0.7 : hovered ? 0.85 : 1.0;
}
