/*
 * Starts the program by loading the application library from a path under the executable's folder,
 * and hands its exit code back as the process's own.
 */
#include "HostPlatform.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    HostPlatform::prepareProcess();

    const std::string library = HostPlatform::executableDir() + HostPlatform::appLibraryPath();

    std::string error;
    HostPlatform::EntryRoutine entry =
        HostPlatform::loadEntryRoutine(library, "quillo_main", error);
    if (!entry) {
        std::fprintf(stderr, "quillo: cannot start the application library %s: %s\n",
                     library.c_str(), error.c_str());
        return 1;
    }

    std::vector<std::string> args = HostPlatform::arguments(argc, argv);
    std::vector<char *> argvOut;
    argvOut.reserve(args.size() + 1);
    for (std::string &arg : args)
        argvOut.push_back(arg.data());
    // The count passed to entry leaves out this closing null. The pointers borrow from args, which
    // must stay unchanged until entry returns.
    argvOut.push_back(nullptr);
    const int code = entry(static_cast<int>(args.size()), argvOut.data());

    HostPlatform::finishProcess();
    return code;
}
