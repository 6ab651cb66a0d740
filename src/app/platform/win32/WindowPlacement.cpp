/*
 * Turns the window's logical rectangle into physical pixels: 144 DPI gives a factor of 1.5, hence
 * 15, 15, 1920, 1080.
 */
#include "platform/win32/WindowPlacement.h"

namespace WindowPlacement {

WindowRect initialRect(unsigned dpi)
{
    const double scale = dpi / double(kBaseDpi);
    const auto scaled = [scale](int logical) { return static_cast<int>(logical * scale); };
    return {scaled(kOriginX), scaled(kOriginY), scaled(kWidth), scaled(kHeight)};
}

} // namespace WindowPlacement
