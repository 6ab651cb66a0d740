/*
 * Replaces an unusable ledger file with a chosen backup or with a fresh ledger. Both ways close
 * the engine, rename the old file and then reopen, in that order, so the file is not moved while
 * the engine has it open. Failures before the reopening return false and leave their reason in
 * m_lastError. After it, the result is announced by recovered(), even if loading failed again.
 */
#include "session/LedgerRecovery.h"

#include "core/Clock.h"
#include "core/Logging.h"
#include "session/AppProvider.h"
#include "storage/LedgerFiles.h"
#include "storage/PreferenceStore.h"

#include <QFileInfo>

LedgerRecovery::LedgerRecovery(const Deps &deps, QObject *parent) : QObject(parent), m_deps(deps)
{
    Q_ASSERT(m_deps.app && m_deps.backups && m_deps.clock);
}

const DatabaseFailure &LedgerRecovery::failure() const
{
    return m_deps.app->loadFailure();
}

bool LedgerRecovery::folderUsable() const
{
    // Looks at the folder that holds the database file, so it also answers when the file itself is
    // missing.
    const QFileInfo folder(QFileInfo(m_deps.app->databasePath()).absolutePath());
    return folder.isDir() && folder.isWritable();
}

QList<LedgerRecovery::Choice> LedgerRecovery::choices() const
{
    QList<Choice> found;
    // A backup that cannot be summarized is left out, so the user is offered just those that
    // restore() could read too.
    for (const LedgerBackups::Backup &backup : m_deps.backups->list())
        if (const auto summary = LedgerBackups::summarize(backup.path))
            found.append({backup, *summary});
    return found;
}

bool LedgerRecovery::setAside()
{
    const QString path = m_deps.app->databasePath();
    // With no file there is nothing to rename, and that counts as success: recovery also works
    // after the ledger has vanished.
    if (!QFileInfo::exists(path))
        return true;
    const QString tag = QStringLiteral("damaged-") +
                        m_deps.clock->now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString moved = LedgerFiles::setAside(path, tag, &m_lastError);
    if (moved.isEmpty()) {
        qCWarning(lcStorage).noquote() << QStringLiteral("Recovery failed: ") + m_lastError;
        return false;
    }
    qCWarning(lcStorage).noquote() << QStringLiteral("%1 set aside as %2").arg(path, moved);
    return true;
}

bool LedgerRecovery::restore(const QString &backupPath)
{
    m_lastError.clear();
    // Tested while nothing has been touched yet: an unreadable backup is refused before the engine
    // closes or the current file is renamed.
    if (!LedgerBackups::summarize(backupPath)) {
        m_lastError = QStringLiteral("%1 cannot be read").arg(backupPath);
        return false;
    }
    // The engine lets go of the file before it is moved.
    m_deps.app->close();
    if (!setAside())
        return false;
    if (!LedgerFiles::putCopy(backupPath, m_deps.app->databasePath(), &m_lastError)) {
        qCWarning(lcStorage).noquote() << QStringLiteral("Restore failed: ") + m_lastError;
        return false;
    }
    qCInfo(lcStorage).noquote() << QStringLiteral("Restored %1").arg(backupPath);
    reopen(false);
    return true;
}

bool LedgerRecovery::startNew()
{
    m_lastError.clear();
    m_deps.app->close();
    if (!setAside())
        return false;
    reopen(true);
    return true;
}

void LedgerRecovery::reopen(bool needsConfig)
{
    // The loading checks in (a preference write): writes go through unless it fails again.
    if (m_deps.prefs)
        m_deps.prefs->releaseWrites();
    m_deps.app->reopen();
    // Loading failed again, so preference writes are held once more. This is settled before the
    // signal, whose receivers then see the final state.
    if (!m_deps.app->isLoaded() && m_deps.prefs)
        m_deps.prefs->holdWrites();
    emit recovered(needsConfig);
}
