#pragma once

#include <string>
#include <vector>

// The few things the host needs from the operating system. One implementation per platform.
namespace HostPlatform {

using EntryRoutine = int (*)(int argc, char **argv);

// Folder that holds the running executable, without a trailing separator.
std::string executableDir();

// The command-line arguments without the program name, as UTF-8.
std::vector<std::string> arguments(int argc, char **argv);

// Loads the library at path and resolves symbol. On failure returns nullptr and fills error.
EntryRoutine loadEntryRoutine(const std::string &libraryPath, const char *symbol,
                              std::string &error);

// File name of the application library inside data/.
const char *appLibraryName();

} // namespace HostPlatform
