#pragma once

// The names the application gives Qt: organisation and application "quillo" (they name the
// per-user data folder) and the version. No display name: Qt would append it to the window
// title on X11 ("quillo — …"), and the title reads just "quillo".
class AppIdentity {
public:
    static void apply();
};
