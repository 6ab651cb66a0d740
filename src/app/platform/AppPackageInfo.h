#pragma once

#include <QString>

// The application's name and version as the package knows them. On Windows they come from the
// version block of the running executable; elsewhere from the build.
struct AppPackageInfo {
    QString appName;
    QString packageName;
    QString version;     // "0.2.7"
    QString buildNumber; // "1"

    [[nodiscard]] static AppPackageInfo current();
    // What the build was given (the project version and build number).
    [[nodiscard]] static AppPackageInfo fromBuild();
};
