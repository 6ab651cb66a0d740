#pragma once

#include "platform/ScreenOrientation.h"

#include <QStringList>

// Records every request, as "portrait" or "landscape".
class RecordingScreenOrientation : public ScreenOrientation {
    Q_OBJECT
public:
    using ScreenOrientation::ScreenOrientation;
    void allowPortrait() override { requests << QStringLiteral("portrait"); }
    void allowLandscape() override { requests << QStringLiteral("landscape"); }

    QStringList requests;
};
