#include "HostPlatform.h"
#include "WinCommandLine.h"

#include <windows.h>

#include <objbase.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace HostPlatform {

namespace {
std::wstring toUtf16(const std::string &text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring out(static_cast<size_t>(size - 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
    return out;
}

bool hasStream(FILE *stream)
{
    const int fd = _fileno(stream);
    if (fd < 0)
        return false;
    const intptr_t handle = _get_osfhandle(fd);
    return handle != -1 && handle != -2;
}

// Points a stream without a handle at the console; where that fails, standard error follows
// standard output.
void reopenOnConsole(FILE *stream, bool always)
{
    if (!always && hasStream(stream))
        return;
    FILE *ignored = nullptr;
    if (freopen_s(&ignored, "CONOUT$", "w", stream) != 0 && stream == stderr)
        _dup2(_fileno(stdout), _fileno(stderr));
}

// A GUI-subsystem program has no console of its own. Started from a command prompt it writes
// to that one; under a debugger without one it opens its own.
void attachConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // Handles inherited from the parent (a pipe, a file) stay; only missing ones are set.
        reopenOnConsole(stdout, false);
        reopenOnConsole(stderr, false);
    } else if (IsDebuggerPresent() && AllocConsole()) {
        reopenOnConsole(stdout, true);
        reopenOnConsole(stderr, true);
    } else {
        return;
    }
    // The C++ streams follow; the application library shares this C runtime, so its output does
    // too.
    std::ios::sync_with_stdio();
}
} // namespace

void prepareProcess()
{
    attachConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void finishProcess()
{
    CoUninitialize();
}

std::string executableDir()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return ".";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::string utf8 = WinCommandLine::toUtf8(path);
    const auto slash = utf8.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : utf8.substr(0, slash);
}

// The narrow argv is in the ANSI code page; the wide command line is the faithful source.
std::vector<std::string> arguments(int, char **)
{
    return WinCommandLine::arguments(GetCommandLineW());
}

EntryRoutine loadEntryRoutine(const std::string &libraryPath, const char *symbol,
                              std::string &error)
{
    // The library's own folder is searched for the libraries it needs (the toolkit's DLLs).
    HMODULE module =
        LoadLibraryExW(toUtf16(libraryPath).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        error = "LoadLibrary failed with error " + std::to_string(GetLastError());
        return nullptr;
    }
    FARPROC address = GetProcAddress(module, symbol);
    if (!address) {
        error = std::string("no entry routine '") + symbol + "'";
        FreeLibrary(module);
        return nullptr;
    }
    return reinterpret_cast<EntryRoutine>(reinterpret_cast<void *>(address));
}

const char *appLibraryPath()
{
    return "\\data\\app.dll";
}

} // namespace HostPlatform
