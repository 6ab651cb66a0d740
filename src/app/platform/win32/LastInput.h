#pragma once

#include <cstdint>

// How long ago the user last used the keyboard or pointer in this session (GetLastInputInfo).
namespace LastInput {

// Milliseconds between two readings of the 32-bit tick count, across its wrap every 49.7 days.
[[nodiscard]] constexpr std::uint32_t elapsed(std::uint32_t now, std::uint32_t then)
{
    return now - then;
}
// Milliseconds since the last input; 0 when Windows cannot tell.
[[nodiscard]] std::uint32_t idleMs();

} // namespace LastInput
