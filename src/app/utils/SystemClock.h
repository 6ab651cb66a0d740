/*
 * Answers now() with the system's current local time.
 */
#pragma once

#include "utils/Clock.h"

class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTime(); }
};
