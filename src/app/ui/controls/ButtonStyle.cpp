/*
 * Works out a button's colours and border from its kind, accent and input state, with the accent
 * starting as the theme's primary colour. Values are computed on each read, not stored.
 */
#include "ui/controls/ButtonStyle.h"

#include "ui/theme/AppTheme.h"

ButtonStyle::ButtonStyle(QObject *parent)
    : QObject(parent), m_accent(AppTheme::shown().primary), m_accentInk(AppTheme::shown().onPrimary)
{}

QColor ButtonStyle::fill() const
{
    switch (m_kind) {
    case Filled:
        return m_accent;
    case Tonal:
        return AppTheme::shown().tonal(m_accent);
    case Plain:
        break;
    }
    return Qt::transparent;
}

QColor ButtonStyle::foreground() const
{
    return m_kind == Filled ? m_accentInk : m_accent;
}

QColor ButtonStyle::border() const
{
    // Filled and plain buttons get a colour here too, but their border width is 0 until they are
    // focused.
    return m_focused ? AppTheme::shown().focusRing : AppTheme::shown().tonalBorder(m_accent);
}

int ButtonStyle::borderWidth() const
{
    if (m_focused)
        return AppTheme::shown().focusRingWidth;
    return m_kind == Tonal ? 1 : 0;
}

QColor ButtonStyle::overlay() const
{
    return AppTheme::shown().overlay(m_pressed, m_hovered);
}
