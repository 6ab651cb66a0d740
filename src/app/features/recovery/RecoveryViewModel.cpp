/*
 * Puts a storage failure into words and offers the ways out of it: restoring a backup or starting
 * a new ledger. Most getters build their text on each read from m_recovery, while the backup rows
 * are prepared by refresh() and kept. Each path that alters what is shown, be it a new recovery
 * object, a new language or an attempted choice, ends in refresh(), whose changed signal makes the
 * views read everything again.
 */
#include "features/recovery/RecoveryViewModel.h"

#include "core/DurationFormat.h"
#include "i18n/TextTable.h"
#include "session/LedgerRecovery.h"

#include <QFileInfo>

#include <chrono>

RecoveryViewModel::RecoveryViewModel(QObject *parent) : ScreenViewModel(parent) {}

void RecoveryViewModel::setRecovery(LedgerRecovery *recovery)
{
    // The same object again means no signal and no second read of the backups.
    if (m_recovery == recovery)
        return;
    m_recovery = recovery;
    emit recoveryChanged();
    refresh();
}

void RecoveryViewModel::retranslate()
{
    // The backup rows are stored as finished text, so a new language or money format has to build
    // them again.
    refresh();
}

QString RecoveryViewModel::title() const
{
    return text(QStringLiteral("recoveryTitle"));
}

QString RecoveryViewModel::fileText() const
{
    if (!m_recovery)
        return {};
    return TextTable::fillAll(text(QStringLiteral("recoveryFile")), QStringLiteral("{f}"),
                              m_recovery->failure().path);
}

QString RecoveryViewModel::reason() const
{
    if (!m_recovery)
        return {};
    // Comes before the kind of failure: without a usable folder neither a restore nor a new ledger
    // is offered. The text names the folder, so "/data/ledger.db" gives "/data".
    if (!m_recovery->folderUsable())
        return TextTable::fillAll(text(QStringLiteral("recoveryFolder")), QStringLiteral("{f}"),
                                  QFileInfo(m_recovery->failure().path).absolutePath());
    const DatabaseFailure &failure = m_recovery->failure();
    switch (failure.kind) {
    case StorageError::Kind::Damaged:
        return text(QStringLiteral("recoveryDamaged"));
    case StorageError::Kind::NotADatabase:
        return text(QStringLiteral("recoveryNotDatabase"));
    case StorageError::Kind::Foreign:
        return text(QStringLiteral("recoveryForeign"));
    case StorageError::Kind::Unreadable:
    case StorageError::Kind::DiskFull:
        return text(QStringLiteral("recoveryUnreadable"));
    // No text of its own; the step that failed decides below.
    case StorageError::Kind::Other:
        break;
    }
    return text(failure.step == DatabaseFailure::Read ? QStringLiteral("recoveryValues")
                                                      : QStringLiteral("recoveryUnreadable"));
}

QString RecoveryViewModel::detail() const
{
    return m_recovery ? m_recovery->failure().detail : QString();
}

QString RecoveryViewModel::noBackupText() const
{
    // Also shown while the folder is unusable, since refresh() then leaves the list empty.
    return m_backups.isEmpty() ? text(QStringLiteral("recoveryNoBackup")) : QString();
}

bool RecoveryViewModel::canStartNew() const
{
    return m_recovery && m_recovery->folderUsable();
}

QString RecoveryViewModel::startNewText() const
{
    return text(QStringLiteral("recoveryStartNew"));
}

QString RecoveryViewModel::startNewDetail() const
{
    if (!m_recovery)
        return {};
    // A file "/data/ledger.db" is announced as "ledger.db.damaged-…".
    return TextTable::fillAll(
        text(QStringLiteral("recoveryStartNewDetail")), QStringLiteral("{name}"),
        QFileInfo(m_recovery->failure().path).fileName() + QStringLiteral(".damaged-…"));
}

QString RecoveryViewModel::quitText() const
{
    return text(QStringLiteral("recoveryQuit"));
}

void RecoveryViewModel::refresh()
{
    // Both lists are emptied and filled together: the row at an index in m_backups belongs to the
    // path at that index in m_paths, which restore() relies on. Without a usable recovery both
    // stay empty.
    m_backups.clear();
    m_paths.clear();
    if (m_recovery && m_recovery->folderUsable()) {
        const QString hours = text(QStringLiteral("hoursUnit"));
        const QString minutes = text(QStringLiteral("minutesUnit"));
        for (const LedgerRecovery::Choice &choice : m_recovery->choices()) {
            const LedgerBackups::Summary &s = choice.summary;
            QString line = text(QStringLiteral("recoveryBackupDetail"));
            // Each call fills one placeholder in the result of the call before. A backup without a
            // valid last day shows a dash.
            line = TextTable::fillAll(line, QStringLiteral("{last}"),
                                      s.lastDay.isValid() ? s.lastDay.toString(Qt::ISODate)
                                                          : QStringLiteral("–"));
            line = TextTable::fillAll(line, QStringLiteral("{days}"), QString::number(s.days));
            line =
                TextTable::fillAll(line, QStringLiteral("{money}"), moneyFormat().money(s.earned));
            line = TextTable::fillAll(
                line, QStringLiteral("{work}"),
                DurationFormat::remainText(std::chrono::seconds(s.workSeconds), hours, minutes));
            line = TextTable::fillAll(
                line, QStringLiteral("{fish}"),
                DurationFormat::remainText(std::chrono::seconds(s.fishSeconds), hours, minutes));
            m_backups.append(
                QVariantMap{{QStringLiteral("title"),
                             TextTable::fillAll(text(QStringLiteral("recoveryRestore")),
                                                QStringLiteral("{date}"),
                                                choice.backup.date.toString(Qt::ISODate))},
                            {QStringLiteral("detail"), line}});
            m_paths.append(choice.backup.path);
        }
    }
    // Sent even when no backup was read, because the getters' texts depend on this signal too.
    emit changed();
}

void RecoveryViewModel::restore(int index)
{
    // The index comes from the view: with two backups only 0 and 1 pass, anything else is ignored.
    if (!m_recovery || index < 0 || index >= m_paths.size())
        return;
    // An earlier error goes before the new attempt; the refresh() that follows either outcome
    // makes the views see it.
    m_error.clear();
    if (!m_recovery->restore(m_paths.at(index)))
        failed();
    else
        refresh();
}

void RecoveryViewModel::startNew()
{
    if (!m_recovery)
        return;
    m_error.clear();
    if (!m_recovery->startNew())
        failed();
    else
        refresh();
}

void RecoveryViewModel::failed()
{
    // Called only after restore() or startNew() has found m_recovery set.
    m_error = TextTable::fillAll(text(QStringLiteral("recoveryFailed")), QStringLiteral("{e}"),
                                 m_recovery->lastError());
    // After m_error is set, since the changed signal sent from here is what makes the views read
    // it.
    refresh();
}
