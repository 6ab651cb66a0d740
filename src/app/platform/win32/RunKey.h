#pragma once

#include <optional>
#include <string>

// Start at login on Windows: a value named after the program under
// HKCU\Software\Microsoft\Windows\CurrentVersion\Run. The user may switch it off in the Task
// Manager, which notes that under ...\Explorer\StartupApproved\Run; such an entry counts as off.
namespace RunKey {

// The stored command line: the program in quotes, then --minimized.
[[nodiscard]] std::wstring command(const std::wstring &program);
// The command stored under name, when there is one.
[[nodiscard]] std::optional<std::wstring> read(const std::wstring &name);
// A command is stored under name and the Task Manager has not switched it off.
[[nodiscard]] bool isEnabled(const std::wstring &name);
// Stores the command (and clears a Task Manager "off"); a Windows error code, 0 on success.
long enable(const std::wstring &name, const std::wstring &command);
// Removes the command; 0 on success, also when there was none.
long disable(const std::wstring &name);

} // namespace RunKey
