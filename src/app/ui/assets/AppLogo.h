#pragma once

#include <QIcon>
#include <QImage>

// The application's logo (logo.svg, rendered to PNG sizes in packaging/icons/), from the
// application's own resources.
class AppLogo {
public:
    // The largest size drawn inside the app (the share card's footer); null when missing.
    [[nodiscard]] static QImage image();
    // Every rendered size, for the window icon when the installed theme has none.
    [[nodiscard]] static QIcon icon();
    // The window icon: the installed theme's icon of that name, else icon().
    [[nodiscard]] static QIcon windowIcon(const QString &themeName);
};
