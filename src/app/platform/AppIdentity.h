#pragma once

#include "platform/AppPackageInfo.h"

// The names the application gives Qt: organisation "quillo" and the package's name (they
// name the per-user data folder; the name is also the X11 window class the launcher entry
// expects), the version and the launcher entry's name (Wayland's app id). No display name:
// Qt would append it to the window title ("quillo — …"), and the title reads just "quillo".
class AppIdentity {
public:
    static void apply(const AppPackageInfo &package = AppPackageInfo::current());
};
