#pragma once

#include "session/WorkPhase.h"
#include "session/WorkStatus.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>

// Colour roles, shapes and text styles of the (always dark) theme. QML reads these and
// never writes a colour literal of its own. light()/dark() give the two role sets.
class AppTheme : public QObject {
    Q_OBJECT

    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor tertiary MEMBER tertiary CONSTANT)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor surfaceHigh MEMBER surfaceHigh CONSTANT)
    Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(bool isDark MEMBER isDark CONSTANT)

    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(int fieldRadius MEMBER fieldRadius CONSTANT)
    Q_PROPERTY(int listTileRadius MEMBER listTileRadius CONSTANT)
    Q_PROPERTY(int dialogRadius MEMBER dialogRadius CONSTANT)
    Q_PROPERTY(qreal focusedBorderWidth MEMBER focusedBorderWidth CONSTANT)
    Q_PROPERTY(int themeAnimationMs MEMBER themeAnimationMs CONSTANT)
    Q_PROPERTY(QColor hoverOverlay MEMBER hoverOverlay CONSTANT)
    Q_PROPERTY(QColor pressedOverlay MEMBER pressedOverlay CONSTANT)
    Q_PROPERTY(qreal tonalAlpha MEMBER tonalAlpha CONSTANT)
    Q_PROPERTY(qreal tonalBorderAlpha MEMBER tonalBorderAlpha CONSTANT)
    Q_PROPERTY(qreal selectedAlpha MEMBER selectedAlpha CONSTANT)
    Q_PROPERTY(qreal tintAlpha MEMBER tintAlpha CONSTANT)
    Q_PROPERTY(qreal trackAlpha MEMBER trackAlpha CONSTANT)
    Q_PROPERTY(QColor glowPrimary MEMBER glowPrimary CONSTANT)
    Q_PROPERTY(QColor glowSecondary MEMBER glowSecondary CONSTANT)
    Q_PROPERTY(QColor ringTrack MEMBER ringTrack CONSTANT)
    Q_PROPERTY(QColor amountTop MEMBER amountTop CONSTANT)
    Q_PROPERTY(QColor panelBorder MEMBER panelBorder CONSTANT)
    Q_PROPERTY(QColor hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(QColor dialogDivider MEMBER dialogDivider CONSTANT)
    Q_PROPERTY(QColor selection MEMBER selection CONSTANT)
    Q_PROPERTY(QColor tonalPrimary MEMBER tonalPrimary CONSTANT)
    Q_PROPERTY(QColor tonalPrimaryBorder MEMBER tonalPrimaryBorder CONSTANT)
    Q_PROPERTY(QColor amountBottom MEMBER amountBottom CONSTANT)
    Q_PROPERTY(QColor focusRing MEMBER focusRing CONSTANT)
    Q_PROPERTY(int focusRingWidth MEMBER focusRingWidth CONSTANT)
    Q_PROPERTY(int focusRingGap MEMBER focusRingGap CONSTANT)

public:
    enum class Brightness { Light, Dark };

    // One entry of the text-style table. Zero letter spacing = toolkit default.
    struct TextStyle {
        QString name;
        int pixelSize = 14;
        int weight = 400; // 100..900
        qreal letterSpacing = 0.0;
    };

    explicit AppTheme(QObject *parent = nullptr); // the dark theme

    [[nodiscard]] static AppTheme *light(QObject *parent = nullptr);
    [[nodiscard]] static AppTheme *dark(QObject *parent = nullptr);
    // The theme on screen, for C++ that chooses colours: always the dark one. Immutable.
    [[nodiscard]] static const AppTheme &shown();

    // The standard text styles with the app's adjustments, in table order.
    [[nodiscard]] static const QList<TextStyle> &textStyles();
    // The style of that name; bodyMedium for an unknown name.
    [[nodiscard]] static TextStyle textStyle(const QString &name);

    // A font for a Text of the given style (the platform's family).
    Q_INVOKABLE QFont font(const QString &style) const;
    // Chips are fully rounded: their radius is half their height.
    // The colour at the given opacity (0..1), for tinted grounds and borders.
    Q_INVOKABLE static QColor withAlpha(const QColor &color, qreal alpha);
    // A tonal control's ground and border in its colour.
    Q_INVOKABLE QColor tonal(const QColor &color) const { return withAlpha(color, tonalAlpha); }
    Q_INVOKABLE QColor tonalBorder(const QColor &color) const
    {
        return withAlpha(color, tonalBorderAlpha);
    }
    // A light ground in the colour: a status pill, the quick buttons.
    Q_INVOKABLE QColor tint(const QColor &color) const { return withAlpha(color, tintAlpha); }

    // The colours of named states: views say which state they show, the theme says how it
    // looks (the enums named in full for QML's tools). Status: working green, slacking
    // orange, idle grey.
    Q_INVOKABLE QColor statusColor(WorkStatusNs::WorkStatus status) const;
    // The time of day: green within working hours, grey before and after; the countdown's
    // text is the plain text colour within them.
    Q_INVOKABLE QColor phaseColor(WorkPhaseNs::WorkPhase phase) const;
    Q_INVOKABLE QColor phaseTextColor(WorkPhaseNs::WorkPhase phase) const;
    // The day's goal: green once reached, gold before; its bar's unfilled track.
    Q_INVOKABLE QColor goalColor(bool reached) const { return reached ? primary : secondary; }
    Q_INVOKABLE QColor goalTrack(bool reached) const
    {
        return withAlpha(goalColor(reached), trackAlpha);
    }

    // Hover and press on flat controls: a light veil over the control...
    Q_INVOKABLE QColor overlay(bool pressed, bool hovered) const;
    // ...or the opacity of a veil in the control's own colour: light for rows, stronger
    // for the large action buttons; fade() dims a tinted ground instead.
    Q_INVOKABLE static qreal veil(bool pressed, bool hovered);
    Q_INVOKABLE static qreal strongVeil(bool pressed, bool hovered);
    Q_INVOKABLE static qreal fade(bool pressed, bool hovered);

    // primary: money, working, selection, goal reached (green); secondary: gold accents,
    // goal not reached, streak; tertiary: slacking (orange); onSurfaceVariant: secondary
    // text, idle, outside working hours (grey); onSurface: text (near-white).
    QColor primary, onPrimary, secondary, tertiary, onTertiary, error, surface, surfaceHigh,
        onSurface, onSurfaceVariant, outline, background, scrim;
    bool isDark = true;
    int cardRadius = 20;
    int buttonRadius = 14;
    int fieldRadius = 14;
    int listTileRadius = 14;
    int dialogRadius = 24;
    qreal focusedBorderWidth = 1.4;
    int themeAnimationMs = 200;
    // Flat components show hover and press as a light veil, never as elevation.
    QColor hoverOverlay = QColor(255, 255, 255, 15);
    QColor pressedOverlay = QColor(255, 255, 255, 31);
    qreal tonalAlpha = 0.13;
    qreal tonalBorderAlpha = 0.28;
    // The ground of a selected navigation item.
    qreal selectedAlpha = 0.10;
    // A tinted ground (tint()), and the unfilled track of a thin bar.
    qreal tintAlpha = 0.12;
    qreal trackAlpha = 0.18;
    // The backdrop's two soft glows (primary and secondary, faint), a progress ring's
    // unfilled track, and the vertical gradient of the home screen's amount.
    QColor glowPrimary, glowSecondary, ringTrack, amountTop, amountBottom;
    // Thin lines: a panel's border, a divider on a page, a divider in a dialog; the
    // selected text's ground; a tonal primary ground and border.
    QColor panelBorder, hairline, dialogDivider, selection, tonalPrimary, tonalPrimaryBorder;
    // The ring around the control that has the keyboard's focus: the text colour, drawn
    // a little outside the control so that it shows on any ground.
    QColor focusRing;
    int focusRingWidth = 2;
    int focusRingGap = 2;

private:
    void build(Brightness brightness);
};
