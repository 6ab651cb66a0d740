#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Colour roles, shapes and text styles of the (always dark) theme. QML reads these and
// never writes a colour literal of its own. light()/dark() give the two role sets.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor tertiary MEMBER tertiary CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(bool isDark MEMBER isDark CONSTANT)

    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(int fieldRadius MEMBER fieldRadius CONSTANT)
    Q_PROPERTY(int dialogRadius MEMBER dialogRadius CONSTANT)

public:
    explicit AppTheme(QObject *parent = nullptr); // the dark theme

    enum class Brightness { Light, Dark };
    [[nodiscard]] static AppTheme *light(QObject *parent = nullptr);
    [[nodiscard]] static AppTheme *dark(QObject *parent = nullptr);

    QColor primary, onPrimary, secondary, tertiary, error, surface, onSurface, onSurfaceVariant,
        background;
    bool isDark = true;
    int cardRadius = 20;
    int buttonRadius = 14;
    int fieldRadius = 14;
    int dialogRadius = 24;

private:
    void build(Brightness brightness);
};
