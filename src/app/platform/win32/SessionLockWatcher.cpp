/*
 * Turns Windows session notifications into calls of one callback, true for lock and false for
 * unlock. The constructor makes a message-only window, hands it the State pointer and then
 * registers it for this session. From there the window procedure finds the callback through the
 * window's user data, on the thread that made the window.
 */
#include "platform/win32/SessionLockWatcher.h"

#include "platform/win32/OwnModule.h"

#include <windows.h>

#include <wtsapi32.h>

namespace {
constexpr wchar_t kClassName[] = L"QuilloSessionLockWatcher";
} // namespace

struct SessionLockWatcher::State {
    std::function<void(bool)> changed;
    HWND window = nullptr;
    bool registered = false;

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        // Read after the WM_NCCREATE step, so the pointer is there from that message on; before
        // it, messages get the default handling.
        auto *state = reinterpret_cast<State *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (state && message == WM_WTSSESSION_CHANGE && state->changed) {
            // Other session changes, such as a logon or a remote connection, end here without a
            // call.
            if (wParam == WTS_SESSION_LOCK)
                state->changed(true);
            else if (wParam == WTS_SESSION_UNLOCK)
                state->changed(false);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

SessionLockWatcher::SessionLockWatcher(std::function<void(bool locked)> changed)
    : m_state(std::make_unique<State>())
{
    m_state->changed = std::move(changed);
    const HINSTANCE module = ownModule();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &State::windowProc;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass); // fails harmlessly when a second watcher registers it again
    m_state->window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      module, m_state.get());
    // Without a window, registered stays false, so isRegistered covers both kinds of failure.
    if (m_state->window)
        m_state->registered =
            WTSRegisterSessionNotification(m_state->window, NOTIFY_FOR_THIS_SESSION) != FALSE;
}

SessionLockWatcher::~SessionLockWatcher()
{
    if (!m_state->window)
        return;
    // Unregistering needs a window that still exists, so it comes before DestroyWindow.
    if (m_state->registered)
        WTSUnRegisterSessionNotification(m_state->window);
    DestroyWindow(m_state->window);
}

bool SessionLockWatcher::isRegistered() const
{
    return m_state->registered;
}

HWND__ *SessionLockWatcher::window() const
{
    return m_state->window;
}
