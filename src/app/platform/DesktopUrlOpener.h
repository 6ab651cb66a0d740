#pragma once

#include "platform/UrlOpener.h"

// The desktop's opener (xdg-open and its kin on Linux, the shell on Windows).
class DesktopUrlOpener : public UrlOpener {
    Q_OBJECT
public:
    using UrlOpener::UrlOpener;
    bool openUrl(const QUrl &url) override;
};
