#pragma once

#include <QString>

// Where the user's data lives: $QUILLO_DATA_DIR, else the per-user application data folder.
namespace AppPaths {
// Created when missing.
QString dataDir();
QString databasePath();    // dataDir()/quillo.db
QString preferencesPath(); // dataDir()/preferences.ini
} // namespace AppPaths
