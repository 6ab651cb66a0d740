#pragma once

// Where the main window first appears: (10, 10) with an outer size of 1280 x 720, in logical
// pixels, scaled to the physical pixels of the monitor it opens on.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowRect &, const WindowRect &) = default;
};

namespace WindowPlacement {

constexpr int kBaseDpi = 96; // 100 % scaling
constexpr int kOriginX = 10;
constexpr int kOriginY = 10;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The outer rectangle on a monitor of the given DPI; each product is truncated toward zero.
[[nodiscard]] WindowRect initialRect(unsigned dpi);

} // namespace WindowPlacement
