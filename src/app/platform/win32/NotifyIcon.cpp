/*
 * Keeps one icon in the notification area through a hidden window whose user data points at the
 * State object. Tooltip and menu are stored there first, so they may be set before the icon is
 * shown. The shell reports clicks to the window procedure, which runs the activated callback or
 * opens the popup menu. When the taskbar is created anew, the same procedure adds the icon again
 * from the stored state.
 */
#include "platform/win32/NotifyIcon.h"

#include "platform/win32/OwnModule.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace {
constexpr UINT kIconId = 1;
constexpr wchar_t kClassName[] = L"QuilloNotifyIcon";

// N is the size of the shell's fixed array: for szTip, 128 wide, at most 127 units are kept and
// the terminating zero is copied along.
template <std::size_t N> void copyInto(wchar_t (&to)[N], const std::wstring &text)
{
    const std::wstring fitted = NotifyIcon::fitted(text, N - 1);
    std::wmemcpy(to, fitted.c_str(), fitted.size() + 1);
}
} // namespace

struct NotifyIcon::State {
    Callbacks callbacks;
    HWND window = nullptr;
    HICON icon = nullptr;
    bool ownIcon = false;
    bool shown = false;
    UINT taskbarCreated = 0;
    std::wstring toolTip;
    std::vector<MenuEntry> menu;

    // The shell knows the icon by its window and id together, so add, modify and delete all start
    // from this record.
    NOTIFYICONDATAW data(UINT flags) const
    {
        NOTIFYICONDATAW d{};
        d.cbSize = sizeof(d);
        d.hWnd = window;
        d.uID = kIconId;
        d.uFlags = flags;
        return d;
    }

    // Also runs after an Explorer restart. A refused add leaves shown false, and the tooltip and
    // balloon calls then send nothing to the shell.
    bool add()
    {
        NOTIFYICONDATAW d = data(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
        d.uCallbackMessage = kCallbackMessage;
        d.hIcon = icon;
        copyInto(d.szTip, toolTip);
        shown = Shell_NotifyIconW(NIM_ADD, &d) != FALSE;
        // The version has to be set after each add. Version 4 puts the event in the low word of
        // lParam and the position in wParam, as proc expects.
        if (shown) {
            d.uVersion = NOTIFYICON_VERSION_4;
            Shell_NotifyIconW(NIM_SETVERSION, &d);
        }
        return shown;
    }

    void showMenu(int x, int y)
    {
        if (menu.empty() || !callbacks.command)
            return;
        HMENU popup = CreatePopupMenu();
        for (const MenuEntry &entry : menu) {
            if (entry.separatorBefore && GetMenuItemCount(popup) > 0)
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(popup, MF_STRING | (entry.enabled ? 0 : MF_GRAYED), entry.id,
                        entry.text.c_str());
        }
        // Without the foreground the menu would not close when the user clicks elsewhere.
        SetForegroundWindow(window);
        const UINT chosen = TrackPopupMenuEx(
            popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, x, y, window,
            nullptr);
        // This harmless message forces a task switch back to the program, which a notification
        // icon's menu needs to close properly.
        PostMessageW(window, WM_NULL, 0, 0);
        DestroyMenu(popup);
        // 0 means that nothing was chosen, which is why entry ids must be above 0.
        if (chosen != 0)
            callbacks.command(chosen);
    }

    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Null until WM_NCCREATE has stored the pointer, so messages before that go to
        // DefWindowProcW.
        auto *self = reinterpret_cast<State *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_NCCREATE) {
            auto *create = reinterpret_cast<CREATESTRUCTW *>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        } else if (self && message == kCallbackMessage) {
            switch (LOWORD(lParam)) {
            case NIN_SELECT:
            case NIN_KEYSELECT:
            case WM_LBUTTONUP:
                if (self->callbacks.activated)
                    self->callbacks.activated();
                return 0;
            case WM_CONTEXTMENU:
            case WM_RBUTTONUP: {
                // Screen coordinates are signed: left of the primary monitor a low word of 0xFF38
                // means -200, not 65336.
                POINT at{static_cast<short>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam))};
                if (LOWORD(lParam) == WM_RBUTTONUP)
                    GetCursorPos(&at);
                self->showMenu(at.x, at.y);
                return 0;
            }
            default:
                return 0;
            }
        } else if (self && self->taskbarCreated != 0 && message == self->taskbarCreated) {
            // Explorer restarted: its notification area is new and empty.
            if (self->shown)
                self->add();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

NotifyIcon::NotifyIcon(Callbacks callbacks) : m_state(std::make_unique<State>())
{
    m_state->callbacks = std::move(callbacks);
    // The result is 0 on failure. proc checks for that, because 0 is also WM_NULL, which showMenu
    // posts.
    m_state->taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    HINSTANCE module = ownModule();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &State::proc;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass); // fails harmlessly when already registered
    // A hidden top-level window (not message-only): only those hear TaskbarCreated.
    m_state->window = CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      module, m_state.get());
}

NotifyIcon::~NotifyIcon()
{
    // The icon goes before the window that identifies it. State is still alive during
    // DestroyWindow, which sends messages to proc.
    if (m_state->shown) {
        NOTIFYICONDATAW d = m_state->data(0);
        Shell_NotifyIconW(NIM_DELETE, &d);
    }
    if (m_state->window)
        DestroyWindow(m_state->window);
    if (m_state->ownIcon && m_state->icon)
        DestroyIcon(m_state->icon);
}

bool NotifyIcon::show(HICON__ *icon)
{
    if (!m_state->window)
        return false;
    if (m_state->shown)
        return true;
    // An icon kept from an earlier refused attempt is used again rather than loaded a second time.
    if (!icon && !m_state->icon) {
        icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101),
                                             IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        m_state->ownIcon = icon != nullptr;
    }
    if (icon)
        m_state->icon = icon;
    return m_state->add();
}

bool NotifyIcon::isShown() const
{
    return m_state->shown;
}

void NotifyIcon::setToolTip(const std::wstring &text)
{
    m_state->toolTip = text;
    if (!m_state->shown)
        return;
    NOTIFYICONDATAW d = m_state->data(NIF_TIP | NIF_SHOWTIP);
    copyInto(d.szTip, text);
    Shell_NotifyIconW(NIM_MODIFY, &d);
}

void NotifyIcon::setMenu(std::vector<MenuEntry> entries)
{
    m_state->menu = std::move(entries);
}

void NotifyIcon::showBalloon(const std::wstring &title, const std::wstring &text)
{
    if (!m_state->shown)
        return;
    NOTIFYICONDATAW d = m_state->data(NIF_INFO);
    copyInto(d.szInfoTitle, title);
    copyInto(d.szInfo, text);
    d.dwInfoFlags = NIIF_INFO | NIIF_RESPECT_QUIET_TIME;
    Shell_NotifyIconW(NIM_MODIFY, &d);
}

HWND__ *NotifyIcon::window() const
{
    return m_state->window;
}

// With units 3, two letters and a surrogate pair (4 units) are first cut to 3; the last unit is
// then a high half, so 2 remain.
std::wstring NotifyIcon::fitted(const std::wstring &text, std::size_t units)
{
    if (text.size() <= units)
        return text;
    std::size_t cut = units;
    // A high surrogate at the end would lose its partner.
    if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF)
        --cut;
    return text.substr(0, cut);
}
