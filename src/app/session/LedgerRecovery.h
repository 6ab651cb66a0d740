#pragma once

#include "storage/DatabaseFailure.h"
#include "storage/LedgerBackups.h"

#include <QList>
#include <QObject>
#include <QString>

class AppProvider;
class Clock;
class PreferenceStore;

// What the recovery screen does to a ledger that cannot be used (damaged, cut short, another
// program's, unreadable): put a backup in its place, or start a new ledger. The file given up
// is renamed "quillo.db.damaged-<time>" (its journals with it), never deleted; the engine then
// loads the new file as at a start.
class LedgerRecovery : public QObject {
    Q_OBJECT

public:
    struct Deps {
        AppProvider *app = nullptr;
        LedgerBackups *backups = nullptr;
        Clock *clock = nullptr;
        PreferenceStore *prefs = nullptr; // its writes were held while the ledger was unusable
    };
    // A backup the user can choose, with what it holds.
    struct Choice {
        LedgerBackups::Backup backup;
        LedgerBackups::Summary summary;
    };

    explicit LedgerRecovery(const Deps &deps, QObject *parent = nullptr);

    [[nodiscard]] const DatabaseFailure &failure() const;
    // The data folder itself cannot hold a ledger (a file, not writable): only Quit helps.
    [[nodiscard]] bool folderUsable() const;
    // The backups that can be read, newest first (read again on each call).
    [[nodiscard]] QList<Choice> choices() const;

    // Each returns false, with a reason in lastError(), when the files could not be changed;
    // the ledger then stays as it was.
    bool restore(const QString &backupPath);
    bool startNew();
    [[nodiscard]] QString lastError() const { return m_lastError; }

signals:
    // The new file is loaded (or failed to load: the screen stays with its new reason).
    // needsConfig: a new ledger holds no configuration yet.
    void recovered(bool needsConfig);

private:
    // Sets the unusable file aside; false when it could not be renamed.
    bool setAside();
    void reopen(bool needsConfig);

    Deps m_deps;
    QString m_lastError;
};
