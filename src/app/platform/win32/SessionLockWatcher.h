#pragma once

#include <functional>
#include <memory>

struct HWND__;

// Lock and unlock of this Windows session (WTSRegisterSessionNotification), heard by a hidden
// message-only window on the calling thread, whose message loop must run.
class SessionLockWatcher {
public:
    explicit SessionLockWatcher(std::function<void(bool locked)> changed);
    ~SessionLockWatcher();
    SessionLockWatcher(const SessionLockWatcher &) = delete;
    SessionLockWatcher &operator=(const SessionLockWatcher &) = delete;

    // False when Windows refused to send the notifications (then nothing is heard).
    [[nodiscard]] bool isRegistered() const;
    [[nodiscard]] HWND__ *window() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
