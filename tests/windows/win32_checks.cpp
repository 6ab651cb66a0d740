// Checks of the Qt-free Windows code, run under wine by run-under-wine.sh. Modes:
// - helpers: argument conversion, window placement, theme and version tables;
// - theme dark|light|unchanged: what the title bar takes from the registry as it is now;
// - version <quillo.exe>: the version block of the built host, through the version API;
// - window <dpi> <quillo.exe>: a real window placed on a monitor of that DPI, its messages,
//   and the icon of quillo.exe;
// - runkey on|off|approved-off: start at login in the Run key, written, read back and removed,
//   as the registry is now (the script switches the entry off in StartupApproved first for
//   approved-off);
// - tray: the notification-area icon's window and what its clicks do;
// - idle: the time since the last input, and the session lock heard by its window.
// Prints every failed check and exits 1 when there was one.
#include "WinCommandLine.h"
#include "platform/win32/LastInput.h"
#include "platform/win32/NotifyIcon.h"
#include "platform/win32/RunKey.h"
#include "platform/win32/SessionLockWatcher.h"
#include "platform/win32/TitleBarTheme.h"
#include "platform/win32/VersionBlock.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/WindowPlacement.h"

#include <windows.h>

#include <shellapi.h>
#include <wtsapi32.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Number of failed comparisons so far. A failed comparison does not stop the run; each mode turns
// this count into its exit code at the end.
int failures = 0;

// The overloads of text() turn both sides of a failed comparison into something readable. They
// must stand above expectEqual: for built-in and standard types a template finds only those
// declared before it.
std::string text(int value)
{
    return std::to_string(value);
}
std::string text(unsigned value)
{
    return std::to_string(value);
}
std::string text(long value)
{
    return std::to_string(value);
}
// std::size_t is this type on 64-bit Windows, so sizes can be compared and printed as well.
std::string text(unsigned long long value)
{
    return std::to_string(value);
}
std::string text(const std::string &value)
{
    return '"' + value + '"';
}
// Relies on the string overload above for the quotes. The separator is added once something
// follows the bracket, so two values print as ["a", "b"] and none as [].
std::string text(const std::vector<std::string> &values)
{
    std::string out = "[";
    for (const auto &value : values)
        out += (out.size() > 1 ? ", " : "") + text(value);
    return out + "]";
}
std::string text(const WindowRect &rect)
{
    std::string out = "(";
    out += text(rect.x) + ", " + text(rect.y) + ") " + text(rect.width) + " x " + text(rect.height);
    return out;
}
std::string text(TitleBarTheme::Choice choice)
{
    switch (choice) {
    case TitleBarTheme::Choice::Unchanged:
        return "unchanged";
    case TitleBarTheme::Choice::Light:
        return "light";
    case TitleBarTheme::Choice::Dark:
        return "dark";
    }
    // Reached only by a value outside the enumeration, which would otherwise run off the end of
    // the function.
    return "?";
}
std::string text(const VersionBlock::Identity &id)
{
    std::string out = "{";
    out += text(id.name) + ", " + text(id.packageName) + ", " + text(id.version) + ", " +
           text(id.buildNumber) + "}";
    return out;
}
// A bare string literal would land here too, since a pointer converts to bool before it converts
// to std::string. That is why expected texts below are wrapped in std::string.
std::string text(bool value)
{
    return value ? "true" : "false";
}
// Prints plain ASCII as it is and each other unit as its hex code, so the output does not depend
// on the console's code page. U+5DE5 shows up as \x5DE5, and a surrogate pair as two codes.
std::string text(const std::wstring &value)
{
    std::string out = "L\"";
    for (const wchar_t c : value) {
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(char(c));
        } else {
            // Needs 7 bytes: backslash, x, four digits and the terminator. Four digits are enough
            // because wchar_t has 16 bits on Windows.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%04X", unsigned(c));
            out += hex;
        }
    }
    return out + '"';
}
// Keeps a missing value apart from an empty one, which prints as L"".
std::string text(const std::optional<std::wstring> &value)
{
    return value ? text(*value) : "<none>";
}

// Works for any two types that compare with == and have a text() overload. The texts are built
// only on failure.
template <typename Actual, typename Expected>
void expectEqual(const Actual &actual, const Expected &expected, const std::string &what)
{
    if (actual == expected)
        return;
    ++failures;
    std::printf("FAIL %s: got %s, expected %s\n", what.c_str(), text(actual).c_str(),
                text(expected).c_str());
}

void checkArguments()
{
    struct Case {
        const char *name;
        std::wstring commandLine;
        std::vector<std::string> expected;
    };
    // The program name is dropped and the rest becomes UTF-8: U+5DE5 turns into E5 B7 A5, and the
    // pair D83D DCB0 is the single character U+1F4B0, four bytes long. An argument with a lone
    // surrogate becomes empty as a whole but keeps its place, so those behind it do not move up.
    const std::vector<Case> cases = {
        {"two arguments", L"quillo.exe --foo bar", {"--foo", "bar"}},
        {"no arguments", L"quillo.exe", {}},
        {"empty argument", L"quillo.exe \"\" x", {"", "x"}},
        {"quoted with space", L"\"C:\\Program Files\\quillo.exe\" \"a b\"", {"a b"}},
        {"Chinese", L"quillo.exe \x5DE5\x8D44", {"\xE5\xB7\xA5\xE8\xB5\x84"}},
        {"pair outside the BMP", L"quillo.exe \xD83D\xDCB0", {"\xF0\x9F\x92\xB0"}},
        {"lone high surrogate", L"quillo.exe a\xD800z next", {"", "next"}},
        {"lone low surrogate", L"quillo.exe \xDC00", {""}},
    };
    for (const Case &c : cases)
        expectEqual(WinCommandLine::arguments(c.commandLine.c_str()), c.expected,
                    std::string("arguments, ") + c.name);
}

void checkPlacement()
{
    struct Case {
        unsigned dpi;
        WindowRect expected;
    };
    // Position and size at 96 DPI are scaled by dpi / 96 and cut to whole pixels. At 120 DPI, 10
    // becomes 12.5 and then 12; at 110 DPI, 1280 becomes 1466.7 and then 1466.
    const std::vector<Case> cases = {
        {96, {10, 10, 1280, 720}},   {120, {12, 12, 1600, 900}}, {144, {15, 15, 1920, 1080}},
        {168, {17, 17, 2240, 1260}}, {110, {11, 11, 1466, 825}},
    };
    for (const Case &c : cases)
        expectEqual(WindowPlacement::initialRect(c.dpi), c.expected,
                    "initial rect at " + text(c.dpi) + " DPI");
}

void checkThemeChoice()
{
    using TitleBarTheme::Choice;
    expectEqual(TitleBarTheme::choiceFor(0u), Choice::Dark, "AppsUseLightTheme 0");
    expectEqual(TitleBarTheme::choiceFor(1u), Choice::Light, "AppsUseLightTheme 1");
    // Any value other than 0 means light, not just 1. Only a missing value leaves the title bar as
    // it is.
    expectEqual(TitleBarTheme::choiceFor(2u), Choice::Light, "AppsUseLightTheme 2");
    expectEqual(TitleBarTheme::choiceFor(std::nullopt), Choice::Unchanged, "no AppsUseLightTheme");
}

void checkIdentity()
{
    expectEqual(VersionBlock::identityFrom("quillo", "quillo", "0.2.7+1"),
                VersionBlock::Identity{"quillo", "quillo", "0.2.7", "1"}, "version with build");
    expectEqual(VersionBlock::identityFrom("quillo", "quillo", "0.2.7"),
                VersionBlock::Identity{"quillo", "quillo", "0.2.7", ""}, "version without build");
    // Only the first plus separates version and build, so a further plus stays in the build part:
    // 1.0 and 2+3.
    expectEqual(VersionBlock::identityFrom("q", "", "1.0+2+3"),
                VersionBlock::Identity{"q", "", "1.0", "2+3"}, "split at the first plus");
    expectEqual(VersionBlock::identityFrom("", "", ""), VersionBlock::Identity{},
                "no strings at all");
}

void checkNotifyIconText()
{
    // 200 characters of one unit each, so the cut can be checked by length alone.
    const std::wstring chinese(200, L'\x5DE5');
    // The literal is split after \xA5 because a hex escape takes every hex digit that follows:
    // written in one piece, the 12 would become part of the character.
    expectEqual(NotifyIcon::fitted(L"\xA5"
                                   L"12.34 \xB7 Working",
                                   127),
                std::wstring(L"\xA5"
                             L"12.34 \xB7 Working"),
                "short tooltip kept");
    expectEqual(NotifyIcon::fitted(chinese, 127).size(), std::size_t(127), "long tooltip cut");
    // 126 units, then a pair that would straddle the limit.
    const std::wstring pair = std::wstring(126, L'a') + L"\xD83D\xDCB0";
    // 126 + 2 = 128 units, one too many. The first half of the pair would still fit, but half a
    // character is not valid text, so the result stops at 126.
    expectEqual(NotifyIcon::fitted(pair, 127), std::wstring(126, L'a'), "no half pair at the end");
    // The same one unit further on: the limit of 128 is again filled only to 127 and not with half
    // a pair.
    expectEqual(NotifyIcon::fitted(std::wstring(127, L'a') + L"\xD83D\xDCB0", 128),
                std::wstring(127, L'a'), "pair cut whole");
    // The path is quoted because it may contain blanks. Without the quotes the command would break
    // off after C:\Program.
    expectEqual(RunKey::command(L"C:\\Program Files\\quillo\\quillo.exe"),
                std::wstring(L"\"C:\\Program Files\\quillo\\quillo.exe\" --minimized"),
                "Run key command");
}

// Writes, reads back and removes the entry; "approved-off": the Task Manager switched an
// entry of that name off beforehand, which a new write clears.
int runRunKey(std::string_view state)
{
    // A name used only for this check, so an entry of the installed application is not touched.
    const std::wstring name = L"quillo-check";
    const std::wstring command = RunKey::command(L"C:\\Program Files\\quillo\\quillo.exe");
    if (state == "approved-off") {
        // The functions return registry status codes, where 0 means success. The L makes the type
        // match the long overload of text().
        expectEqual(RunKey::enable(name, command), 0L, "write");
        // The script switched it off (StartupApproved) before writing: the write clears that.
        expectEqual(RunKey::isEnabled(name), true, "on after a write");
        expectEqual(RunKey::disable(name), 0L, "remove");
        return failures ? 1 : 0;
    }
    if (state == "off") {
        // Written by the script, then switched off in StartupApproved.
        expectEqual(RunKey::read(name).has_value(), true, "entry present");
        // The entry is still in the Run key but must count as off, so a reading of that key alone
        // would not be enough.
        expectEqual(RunKey::isEnabled(name), false, "switched off in the Task Manager");
        return failures ? 1 : 0;
    }
    // Every other state, "on" included, runs the full round trip. It starts from nothing, and
    // removing an entry that does not exist has to count as success.
    expectEqual(RunKey::disable(name), 0L, "remove what is not there");
    expectEqual(RunKey::isEnabled(name), false, "off without an entry");
    expectEqual(RunKey::read(name), std::optional<std::wstring>(), "nothing stored");
    expectEqual(RunKey::enable(name, command), 0L, "write");
    // Reading back gives the command exactly as written, with its quotes and the option.
    expectEqual(RunKey::read(name), std::optional<std::wstring>(command), "read back");
    expectEqual(RunKey::isEnabled(name), true, "on");
    expectEqual(RunKey::disable(name), 0L, "remove");
    expectEqual(RunKey::isEnabled(name), false, "off again");
    return failures ? 1 : 0;
}

int runTray()
{
    // The counters are declared before the icon, so they outlive it and its callbacks do not refer
    // to something already gone.
    int activations = 0;
    std::vector<unsigned> commands;
    NotifyIcon icon({[&] { ++activations; }, [&](unsigned id) { commands.push_back(id); }});
    // The window is required even when the shell does not take the icon, because the clicks below
    // are sent to it directly.
    expectEqual(icon.window() != nullptr, true, "the icon's window");
    icon.setToolTip(L"Quillo\n\xA5"
                    L"1.00 \xB7 Working");
    icon.setMenu({{1, L"Focus work"}, {2, L"Quit", true, true}});
    // Whether wine's shell takes the icon depends on its desktop; either way nothing breaks.
    std::printf("    notification area took the icon: %s\n", icon.show() ? "yes" : "no");
    // Changing the tooltip and showing a balloon must also work when the icon was not taken, so no
    // result is expected here.
    icon.setToolTip(L"Quillo\n\xA5"
                    L"2.00 \xB7 Working");
    icon.showBalloon(L"Quillo", L"Still running in the tray");
    // Sends what the shell would send: the event in the low word of lParam and the icon's id, 1,
    // in the high word. SendMessageW returns only after the window has handled it, so the count
    // can be read straight away.
    for (const unsigned event : {unsigned(NIN_SELECT), unsigned(NIN_KEYSELECT)})
        SendMessageW(icon.window(), NotifyIcon::kCallbackMessage, 0, MAKELPARAM(event, 1));
    expectEqual(activations, 2, "a click and Enter on the icon activate");
    // The shell also reports mouse moves over the icon, and the count must stay at 2.
    SendMessageW(icon.window(), NotifyIcon::kCallbackMessage, 0, MAKELPARAM(WM_MOUSEMOVE, 1));
    expectEqual(activations, 2, "hovering does not");
    return failures ? 1 : 0;
}

int runIdle()
{
    // The tick count wraps every 49.7 days; the last input may lie before the wrap.
    const struct {
        // The span is an unsigned 32-bit difference, which comes out right across the wrap:
        // 0xFFFFFC18 lies 1000 ms before it, so now = 1500 gives 1500 + 1000 = 2500. The fields
        // must stay unsigned for that.
        std::uint32_t now, then, expected;
        const char *what;
    } spans[] = {
        {5000, 2000, 3000, "plain"},
        {0, 0, 0, "input just now"},
        {1500, 0xFFFFFC18u, 2500, "across the wrap"},
        {0xFFFFFFFFu, 0, 0xFFFFFFFFu, "the longest"},
    };
    for (const auto &span : spans)
        expectEqual(LastInput::elapsed(span.now, span.then), span.expected,
                    std::string("idle span, ") + span.what);
    // Nothing touches wine's desktop during the check: the reading never goes down.
    const std::uint32_t first = LastInput::idleMs();
    expectEqual(LastInput::idleMs() >= first, true, "the idle time without input");

    // Collects the calls in order, so the one comparison at the end checks their kind, number and
    // sequence. It is declared before the watcher because the callback writes to it.
    std::string heard;
    SessionLockWatcher watcher([&](bool locked) { heard += locked ? "lock " : "unlock "; });
    expectEqual(watcher.window() != nullptr, true, "the watcher's window");
    // Only printed, not checked: the events below go straight to the window and do not depend on
    // the registration.
    std::printf("    session notifications registered: %s\n",
                watcher.isRegistered() ? "yes" : "no");
    // Lock and unlock are mixed with two other session events that arrive in the same message. A
    // watcher that did not look at the event code would add words to the text.
    for (const WPARAM event : {WPARAM(WTS_SESSION_LOCK), WPARAM(WTS_SESSION_LOGON),
                               WPARAM(WTS_SESSION_UNLOCK), WPARAM(WTS_CONSOLE_CONNECT)})
        SendMessageW(watcher.window(), WM_WTSSESSION_CHANGE, event, 1);
    expectEqual(heard, std::string("lock unlock "), "lock and unlock, nothing else");
    return failures ? 1 : 0;
}

int runTheme(std::string_view expected)
{
    const auto value = TitleBarTheme::readAppsUseLightTheme();
    // Compares the printed form with the word from the command line, so the names in text() are
    // also the accepted arguments. A misspelt one fails the check.
    expectEqual(text(TitleBarTheme::choiceFor(value)), std::string(expected),
                "title bar from the registry");
    return failures ? 1 : 0;
}

int runVersion(const std::wstring &path)
{
    const auto block = VersionBlock::load(path);
    // Returns at once instead of counting on, since everything below reads from the block.
    if (!block) {
        std::printf("FAIL no version block in %ls\n", path.c_str());
        return 1;
    }
    const auto fixed = block->fixed();
    if (!fixed) {
        std::printf("FAIL no fixed version part\n");
        return 1;
    }
    // The expected numbers are set by the build, in the order of the four version parts: major,
    // minor, patch, build.
    const int expected[4] = {QUILLO_EXPECT_VERSION_MAJOR, QUILLO_EXPECT_VERSION_MINOR,
                             QUILLO_EXPECT_VERSION_PATCH, QUILLO_EXPECT_BUILD};
    for (int i = 0; i < 4; ++i) {
        expectEqual(int(fixed->fileVersion[i]), expected[i], "file version part " + text(i));
        expectEqual(int(fixed->productVersion[i]), expected[i], "product version part " + text(i));
    }
    // The literal values are those of the Windows version resource: 1 for an application, 4 for
    // 32-bit Windows, and no flags such as debug or prerelease.
    expectEqual(int(fixed->fileType), 1, "file type (application)");
    expectEqual(int(fixed->fileOs), 4, "file operating system (Win32)");
    expectEqual(int(fixed->fileFlags), 0, "file flags");
    // 0x0409 is US English and 1252 the Western European code page. Together they select the table
    // in which the strings are stored.
    expectEqual(int(block->language()), 0x0409, "language");
    expectEqual(int(block->codePage()), 1252, "code page");

    const std::vector<std::pair<const wchar_t *, std::string>> strings = {
        {L"CompanyName", QUILLO_EXPECT_APP_ID},
        {L"FileDescription", QUILLO_EXPECT_APP_NAME},
        {L"FileVersion", QUILLO_EXPECT_RELEASE},
        {L"InternalName", QUILLO_EXPECT_APP_NAME},
        {L"OriginalFilename", QUILLO_EXPECT_APP_NAME ".exe"},
        {L"ProductName", QUILLO_EXPECT_APP_NAME},
        {L"ProductVersion", QUILLO_EXPECT_RELEASE},
    };
    for (const auto &[key, value] : strings) {
        std::string name;
        // Narrowing unit by unit is enough because the keys are plain ASCII. The result is used
        // only to label a failure.
        for (const wchar_t *k = key; *k; ++k)
            name.push_back(char(*k));
        // A missing string becomes "<absent>", so it fails as a readable difference and not by an
        // access to an empty optional.
        expectEqual(block->string(key).value_or("<absent>"), value, "string " + name);
    }
    expectEqual(block->string(L"NoSuchKey").value_or("<absent>"), std::string("<absent>"),
                "absent string");
    // Ties the strings to the split at the plus: it holds only if the release text reads
    // major.minor.patch+build.
    expectEqual(block->identity(),
                VersionBlock::Identity{QUILLO_EXPECT_APP_NAME, QUILLO_EXPECT_APP_NAME,
                                       std::to_string(QUILLO_EXPECT_VERSION_MAJOR) + "." +
                                           std::to_string(QUILLO_EXPECT_VERSION_MINOR) + "." +
                                           std::to_string(QUILLO_EXPECT_VERSION_PATCH),
                                       std::to_string(QUILLO_EXPECT_BUILD)},
                "identity the application reads");
    return failures ? 1 : 0;
}

// Windows gives the edges, the checks want a size: left 10 and right 1290 make a width of 1280.
// The frame is included.
WindowRect windowRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}

int runWindow(unsigned dpi, const wchar_t *exePath)
{
    // Has to come before the first DPI query and before any window is made. Otherwise Windows may
    // report scaled coordinates, and the rectangles below would not match.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // Checked first because every rectangle below is worked out from this DPI. If the script did
    // not set it up, this line says so.
    expectEqual(Win32Window::monitorDpiAt(10, 10), dpi, "monitor DPI");

    WNDCLASSW windowClass{};
    // The default procedure knows nothing of the code under test, so a message reaches that code
    // only where the check passes it to handleMessage.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuilloCheckWindow";
    RegisterClassW(&windowClass);
    // Made small somewhere else, hidden, as the toolkit makes it.
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"quillo", WS_OVERLAPPEDWINDOW, 200,
                                  300, 320, 240, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) {
        std::printf("FAIL no window: error %lu\n", GetLastError());
        return 1;
    }
    // The returned rectangle and the one the window really has are compared separately: a window
    // that ignored the request would fail only the second check.
    const WindowRect asked = Win32Window::placeInitially(window);
    expectEqual(asked, WindowPlacement::initialRect(dpi), "rectangle asked for");
    expectEqual(windowRect(window), WindowPlacement::initialRect(dpi), "window's outer rectangle");
    // Placing must not show the window as a side effect, or it would appear before it has any
    // content.
    expectEqual(bool(IsWindowVisible(window)), false, "still hidden");

    // Given as edges: right 2000 and bottom 1200 make 1700 x 1000. That differs from the 1920 x
    // 1080 that the initial placement would give at 144 DPI, so the check shows that the
    // suggestion is used and not a new calculation.
    RECT suggested{300, 200, 300 + 1700, 200 + 1000};
    expectEqual(Win32Window::handleMessage(window, WM_DPICHANGED, MAKEWPARAM(144, 144),
                                           reinterpret_cast<LPARAM>(&suggested)),
                true, "DPI change handled");
    expectEqual(windowRect(window), WindowRect{300, 200, 1700, 1000}, "suggested rectangle taken");

    // This message comes with any settings change, and its lParam names the area. Only
    // ImmersiveColorSet may be handled; "intl" below must be passed on.
    expectEqual(Win32Window::handleMessage(window, WM_SETTINGCHANGE, 0,
                                           reinterpret_cast<LPARAM>(L"ImmersiveColorSet")),
                true, "colour set change applies the theme");
    expectEqual(
        Win32Window::handleMessage(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl")),
        false, "other setting changes");
    expectEqual(Win32Window::handleMessage(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), true,
                "colourisation change applies the theme");
    // False tells the caller that the message still needs its usual handling.
    expectEqual(Win32Window::handleMessage(window, WM_SIZE, 0, 0), false, "other messages");
    // Loaded as data, so the icon can be read without running any code of the program.
    HMODULE exe = LoadLibraryExW(exePath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    expectEqual(Win32Window::setIcon(window, 101, exe), true, "icon 101 of quillo.exe");
    // Windows keeps the two sizes separately, so each has to be asked for.
    expectEqual(SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0, true, "big icon set");
    expectEqual(SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0, true, "small icon set");
    // An id the program does not contain must give false, not a silent success.
    expectEqual(Win32Window::setIcon(window, 4242, exe), false, "no such icon");
    // No result is compared for these two calls. They only have to run through on a real window,
    // in both directions.
    Win32Window::setCloaked(window, true);
    Win32Window::setCloaked(window, false);
    DestroyWindow(window);
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    // Exit code 2 means that the mode or its arguments were wrong, 1 that a check failed, 0 that
    // all passed.
    int result = 2;
    if (mode == "helpers") {
        checkArguments();
        checkPlacement();
        checkThemeChoice();
        checkIdentity();
        checkNotifyIconText();
        result = failures ? 1 : 0;
    } else if (mode == "runkey" && argc > 2) {
        result = runRunKey(argv[2]);
    } else if (mode == "tray") {
        result = runTray();
    } else if (mode == "idle") {
        result = runIdle();
    } else if (mode == "theme" && argc > 2) {
        result = runTheme(argv[2]);
    } else if (mode == "version" && argc > 2) {
        // The path as given, not through the ANSI code page.
        int count = 0;
        // Splits the command line again as UTF-16, since argv has already lost what the code page
        // cannot express. The array and its strings are a single block, released by one LocalFree.
        wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
        // The wide list is counted on its own, because it comes from a different parser than argc.
        // Without it the result is 2, as for wrong usage.
        result = wide && count > 2 ? runVersion(wide[2]) : 2;
        LocalFree(wide);
    } else if (mode == "window" && argc > 3) {
        int count = 0;
        wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
        // The DPI is plain digits and can come from the narrow argv. Text that is no number
        // becomes 0 and then fails the first DPI check.
        result = wide && count > 3 ? runWindow(unsigned(std::atoi(argv[2])), wide[3]) : 2;
        LocalFree(wide);
    } else {
        // Also reached when a known mode lacks its arguments, since those conditions include the
        // argument count.
        std::printf("usage: win32_checks helpers | theme dark|light|unchanged | version <exe> | "
                    "window <dpi> <exe> | runkey on|off|approved-off | tray | idle\n");
    }
    // PASS is printed only for a clean result, so the output shows which mode ran through.
    if (result == 0)
        std::printf("PASS %s\n", std::string(mode).c_str());
    return result;
}
