#pragma once

#include "ui/shell/PageTable.h"

// Every page's file in the QML module: the one place that knows which folder holds which
// screen. A moved or renamed page fails a unit test, not a click.
namespace AppPages {
[[nodiscard]] PageTable table();
} // namespace AppPages
