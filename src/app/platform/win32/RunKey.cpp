/*
 * Keeps the login entry in two registry values of the same name: the command itself and the Task
 * Manager's note about it. Reading combines the two, while enabling and disabling both drop the
 * note, so an old "off" does not outlive the change. Results are Windows error codes.
 */
#include "platform/win32/RunKey.h"

#include <windows.h>

#include <vector>

namespace {
constexpr wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kApproved[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// A value that is already absent counts as deleted, so enabling without a note and disabling twice
// both succeed.
long deleteValue(const wchar_t *key, const std::wstring &name)
{
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name.c_str());
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}
} // namespace

namespace RunKey {

std::wstring command(const std::wstring &program)
{
    return L"\"" + program + L"\" --minimized";
}

std::optional<std::wstring> read(const std::wstring &name)
{
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kRun, name.c_str(), RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr,
                     nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // The first call gave the size in bytes: 6 for "ab" with its zero, so 4 characters are
    // reserved and the text surely ends in a zero.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, kRun, name.c_str(), RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr,
                     buffer.data(), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer.data());
}

bool isEnabled(const std::wstring &name)
{
    const std::optional<std::wstring> stored = read(name);
    if (!stored || stored->empty())
        return false;
    // The Task Manager's note: the first byte is even while the entry is on.
    BYTE approved[12]{};
    DWORD bytes = sizeof(approved);
    if (RegGetValueW(HKEY_CURRENT_USER, kApproved, name.c_str(), RRF_RT_REG_BINARY, nullptr,
                     approved, &bytes) == ERROR_SUCCESS &&
        bytes > 0)
        return (approved[0] & 1) == 0;
    // Without a readable note the stored command alone decides.
    return true;
}

long enable(const std::wstring &name, const std::wstring &command)
{
    // The size of a REG_SZ value includes the terminating zero.
    const DWORD bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
    const LSTATUS status =
        RegSetKeyValueW(HKEY_CURRENT_USER, kRun, name.c_str(), REG_SZ, command.c_str(), bytes);
    // The note is cleared only once the command is stored.
    if (status != ERROR_SUCCESS)
        return status;
    return deleteValue(kApproved, name);
}

long disable(const std::wstring &name)
{
    deleteValue(kApproved, name);
    return deleteValue(kRun, name);
}

} // namespace RunKey
