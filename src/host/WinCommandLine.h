#pragma once

#include <string>
#include <string_view>
#include <vector>

// The Windows command line as the application's entry routine receives it.
namespace WinCommandLine {

// UTF-16 to UTF-8. Text that is not valid UTF-16 (an unpaired surrogate) becomes empty.
[[nodiscard]] std::string toUtf8(std::wstring_view text);

// Splits a command line by the system's rules, drops the program name and converts the rest.
// Empty when the line cannot be split.
[[nodiscard]] std::vector<std::string> arguments(const wchar_t *commandLine);

} // namespace WinCommandLine
