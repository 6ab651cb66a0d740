#include "HostPlatform.h"

#include <windows.h>

#include <shellapi.h>

namespace HostPlatform {

namespace {
std::string toUtf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string out(static_cast<size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}
} // namespace

std::string executableDir()
{
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::string path = toUtf8(std::wstring(buffer, n).c_str());
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The narrow argv is in the ANSI code page; the wide command line is the faithful source.
std::vector<std::string> arguments(int, char **)
{
    std::vector<std::string> args;
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return args;
    for (int i = 1; i < count; ++i)
        args.push_back(toUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

EntryRoutine loadEntryRoutine(const std::string &libraryPath, const char *symbol,
                              std::string &error)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, libraryPath.c_str(), -1, nullptr, 0);
    std::wstring widePath(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, libraryPath.c_str(), -1, widePath.data(), size);
    HMODULE module = LoadLibraryW(widePath.c_str());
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
    return reinterpret_cast<EntryRoutine>(address);
}

const char *appLibraryName()
{
    return "app.dll";
}

} // namespace HostPlatform
