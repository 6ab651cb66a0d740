#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct HWND__;
struct HICON__;

// The program's icon in the Windows notification area (Shell_NotifyIconW): a tooltip, a
// balloon message and a popup menu, driven by a hidden window of its own on the calling
// thread (whose message loop must run). Put back when Explorer restarts.
class NotifyIcon {
public:
    struct MenuEntry {
        unsigned id = 0; // > 0
        std::wstring text;
        bool enabled = true;
        bool separatorBefore = false;
    };
    struct Callbacks {
        std::function<void()> activated;          // a click (or Enter) on the icon
        std::function<void(unsigned id)> command; // a menu entry was chosen
    };

    // The message the shell sends to the icon's window.
    static constexpr unsigned kCallbackMessage = 0x8000 + 1; // WM_APP + 1
    // The room of the tooltip and of a balloon's title and text, in UTF-16 units (without the
    // terminating zero).
    static constexpr std::size_t kToolTipUnits = 127;
    static constexpr std::size_t kBalloonTitleUnits = 63;
    static constexpr std::size_t kBalloonTextUnits = 255;

    explicit NotifyIcon(Callbacks callbacks);
    ~NotifyIcon();
    NotifyIcon(const NotifyIcon &) = delete;
    NotifyIcon &operator=(const NotifyIcon &) = delete;

    // Adds the icon (icon: nullptr for the executable's icon group 101); false when the
    // shell refused it, for example while there is no taskbar.
    bool show(HICON__ *icon = nullptr);
    [[nodiscard]] bool isShown() const;
    void setToolTip(const std::wstring &text);
    void setMenu(std::vector<MenuEntry> entries);
    void showBalloon(const std::wstring &title, const std::wstring &text);
    [[nodiscard]] HWND__ *window() const;

    // text cut to at most units UTF-16 units, never between the two halves of a pair.
    [[nodiscard]] static std::wstring fitted(const std::wstring &text, std::size_t units);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
