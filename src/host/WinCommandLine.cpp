/*
 * Splits the wide command line by Windows' own quoting rules and converts the arguments to UTF-8.
 */
#include "WinCommandLine.h"

#include <windows.h>

#include <shellapi.h>

namespace WinCommandLine {

std::string toUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    // This first call only measures; an unpaired surrogate makes it return 0, and the result is
    // then empty.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length,
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string out(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, out.data(), size,
                            nullptr, nullptr) != size)
        return {};
    return out;
}

std::vector<std::string> arguments(const wchar_t *commandLine)
{
    std::vector<std::string> args;
    int count = 0;
    wchar_t **split = CommandLineToArgvW(commandLine, &count);
    if (!split)
        return args;
    // Skips the program name. An argument that cannot be converted stays as an empty string, so
    // later ones keep their positions.
    for (int i = 1; i < count; ++i)
        args.push_back(toUtf8(split[i]));
    LocalFree(split);
    return args;
}

} // namespace WinCommandLine
