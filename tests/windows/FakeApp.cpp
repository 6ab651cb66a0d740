// Stands in for the application library under wine: writes what the host handed over, and the
// state of the process the host prepared, to report.txt in the working folder.
#include <windows.h>

#include <objbase.h>

#include <cstdio>
#include <cstdlib>

extern "C" __declspec(dllexport) int quillo_main(int argc, char **argv)
{
    FILE *out = std::fopen("report.txt", "wb");
    if (!out)
        return 99;
    std::fprintf(out, "argc=%d\n", argc);
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "arg=%s\n", argv[i]);
    std::fprintf(out, "argv_terminated=%s\n", argv[argc] == nullptr ? "yes" : "no");

    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    const bool sta = SUCCEEDED(CoGetApartmentType(&type, &qualifier)) &&
                     (type == APTTYPE_MAINSTA || type == APTTYPE_STA);
    std::fprintf(out, "apartment=%s\n", sta ? "sta" : "other");

    // Set by the manifest before any code of the host runs. (Wine reports a per-monitor V2
    // manifest as per-monitor awareness without telling the versions apart.)
    const bool perMonitor = GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()) ==
                            DPI_AWARENESS_PER_MONITOR_AWARE;
    std::fprintf(out, "dpi_awareness=%s\n", perMonitor ? "per_monitor" : "other");

    const bool icon =
        FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), RT_GROUP_ICON) != nullptr;
    std::fprintf(out, "icon_group_101=%s\n", icon ? "yes" : "no");
    std::fclose(out);

    const char *code = std::getenv("QUILLO_FAKE_EXIT");
    return code ? std::atoi(code) : 0;
}
