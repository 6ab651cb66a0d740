#pragma once

#include <string>
#include <vector>

// The few things the host needs from the operating system. One implementation per platform.
namespace HostPlatform {

using EntryRoutine = int (*)(int argc, char **argv);

// Readies the process before anything else runs (on Windows: the console and COM).
void prepareProcess();
// Undoes prepareProcess() once the application has ended normally.
void finishProcess();

// Folder that holds the running executable (links resolved), without a trailing separator.
std::string executableDir();

// The command-line arguments without the program name, as UTF-8.
std::vector<std::string> arguments(int argc, char **argv);

// Loads the library at path and resolves symbol. On failure returns nullptr and fills error.
EntryRoutine loadEntryRoutine(const std::string &libraryPath, const char *symbol,
                              std::string &error);

// Path of the application library relative to executableDir(), with a leading separator.
const char *appLibraryPath();

} // namespace HostPlatform
