#pragma once

#include <QObject>

// The orientations a screen allows, where the platform can rotate the screen. A request is
// fire-and-forget: nothing is reported back.
class ScreenOrientation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Portrait up and down only.
    virtual void allowPortrait() = 0;
    // Landscape left and right only.
    virtual void allowLandscape() = 0;
};
