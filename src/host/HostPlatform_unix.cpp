/*
 * Finds the executable's folder through procfs and loads the application's entry routine with
 * dlopen; process setup and teardown need no work here.
 */
#include "HostPlatform.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace HostPlatform {

void prepareProcess() {}

void finishProcess() {}

// /proc/self/exe is the real file, so a bin/quillo link still finds data/ beside the target.
std::string executableDir()
{
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    std::string path(buffer, static_cast<size_t>(n));
    const auto slash = path.find_last_of('/');
    // For "/quillo" this is empty, and appLibraryPath()'s leading separator still yields
    // "/data/app.so".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::vector<std::string> arguments(int argc, char **argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return args;
}

EntryRoutine loadEntryRoutine(const std::string &libraryPath, const char *symbol,
                              std::string &error)
{
    // RTLD_NOW makes an unresolved symbol fail here, with an error, instead of at a later call.
    void *handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        error = why ? why : "unknown error";
        return nullptr;
    }
    dlerror();
    void *address = dlsym(handle, symbol);
    if (!address) {
        error = std::string("no entry routine '") + symbol + "'";
        dlclose(handle);
        return nullptr;
    }
    // The handle stays open, since unloading the library would leave this pointer dangling.
    return reinterpret_cast<EntryRoutine>(address);
}

const char *appLibraryPath()
{
    return "/data/app.so";
}

} // namespace HostPlatform
