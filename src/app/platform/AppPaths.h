#pragma once

#include <QString>

// Where the user's data lives: $QUILLO_DATA_DIR, else the per-user application data folder.
namespace AppPaths {
// Created when missing (see makePrivate).
QString dataDir();
// The ledger and the preferences in dir (a data folder given instead, as tests and tools do).
QString databasePath(const QString &dir = dataDir());    // dir/quillo.db
QString preferencesPath(const QString &dir = dataDir()); // dir/preferences.ini
// The folder is created for its owner alone (0700) when missing; the ledger, its journal
// files and the preferences already in it lose any access by group and others (0600 at
// most), each change logged. Returns false when the folder cannot be created.
bool makePrivate(const QString &dir);
} // namespace AppPaths
