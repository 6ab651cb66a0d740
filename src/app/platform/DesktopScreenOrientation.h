#pragma once

#include "platform/ScreenOrientation.h"

// A desktop window has nothing to rotate: every request is accepted and changes nothing.
class DesktopScreenOrientation : public ScreenOrientation {
    Q_OBJECT
public:
    using ScreenOrientation::ScreenOrientation;
    void allowPortrait() override {}
    void allowLandscape() override {}
};
