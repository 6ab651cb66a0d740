/*
 * Turns recorded days into a CSV file, adds a second file beside it when the read yields
 * stretches, and reports the outcome in the snack bar. Before the export, the caller can get a
 * proposed folder and name and ask whether a file would be replaced; exportTo() then takes the
 * chosen URL, reads the history and writes. Both steps resolve the URL through localPath() and
 * name the second file through intervalsPath(), so the question and the write mean the same files.
 * The chosen month governs the proposed name as well as the rows read.
 */
#include "features/export/CsvExportModel.h"

#include "core/Logging.h"
#include "i18n/TextTable.h"
#include "session/WorkHistory.h"
#include "storage/DayIntervalCsv.h"
#include "storage/DayRecordCsv.h"
#include "ui/shell/SnackBar.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

CsvExportModel::CsvExportModel(QObject *parent) : ScreenViewModel(parent) {}

QString CsvExportModel::documentsDir() const
{
    return m_documentsDir.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
               : m_documentsDir;
}

void CsvExportModel::setDocumentsDir(const QString &dir)
{
    if (m_documentsDir == dir)
        return;
    m_documentsDir = dir;
    // Also the notify signal of documentsDir, because the proposed file depends on the folder as
    // much as on the month.
    emit monthChanged();
}

QString CsvExportModel::suggestedName() const
{
    const QString prefix = QStringLiteral("quillo");
    if (!m_month.isEmpty())
        return prefix + u'-' + m_month + QStringLiteral(".csv");
    // Newest first; a failed read (logged by the history) proposes the plain name.
    const QStringList months = m_history ? m_history->recordedMonths().keys : QStringList();
    if (months.isEmpty())
        return prefix + QStringLiteral(".csv");
    if (months.size() == 1)
        return prefix + u'-' + months.constFirst() + QStringLiteral(".csv");
    // The keys run newest first, so the last one starts the span: 2025-03, 2025-01, 2024-05 give
    // "quillo-2024-05_2025-03.csv". Gaps between the months do not show in the name.
    return prefix + u'-' + months.constLast() + u'_' + months.constFirst() + QStringLiteral(".csv");
}

QString CsvExportModel::proposedDir() const
{
    // A fresh home often has no documents folder yet: the proposed file must be writable.
    const QString dir = documentsDir();
    // writableLocation() names a folder without making it. mkpath() also succeeds when the folder
    // exists; a failure is only logged and the path returned all the same, so callers may get a
    // folder that is not there.
    if (!QDir().mkpath(dir))
        qCWarning(lcUi).noquote() << "exportCsv: cannot create" << dir;
    return dir;
}

QUrl CsvExportModel::folder() const
{
    return QUrl::fromLocalFile(proposedDir());
}

QUrl CsvExportModel::suggestedFile() const
{
    return QUrl::fromLocalFile(QDir(proposedDir()).filePath(suggestedName()));
}

QString CsvExportModel::hint() const
{
    // The file is for the user's own records: privacy mode hides amounts on screen only.
    if (!moneyFormat().hidden())
        return text(QStringLiteral("exportCsv"));
    return text(QStringLiteral("exportCsv")) + u'\n' + text(QStringLiteral("exportCsvPrivacy"));
}

void CsvExportModel::tell(const QString &message)
{
    m_snackBar->show(message, SnackBar::kShortMs * 2);
}

QString CsvExportModel::localPath(const QUrl &file) const
{
    if (file.isLocalFile())
        return file.toLocalFile();
    // A scheme other than file, or a URL without a path, gives the empty string that exists() and
    // exportTo() test for.
    if (!file.scheme().isEmpty() || file.path().isEmpty())
        return {};
    // An absolute path passes through unchanged; a relative "march.csv" lands in the proposed
    // folder. This branch creates that folder when it is missing, even if only exists() asked.
    return QDir(proposedDir()).absoluteFilePath(file.path());
}

QString CsvExportModel::intervalsPath(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // completeBaseName() cuts at the last dot only, so "work.2025.csv" becomes
    // "work.2025-intervals.csv"; a name without a suffix, "work", becomes "work-intervals" with no
    // trailing dot.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-intervals") + suffix);
}

bool CsvExportModel::exists(const QUrl &file) const
{
    const QString path = localPath(file);
    // The second file counts too, since exportTo() may replace it even when the chosen name is
    // free.
    return !path.isEmpty() && (QFileInfo::exists(path) || QFileInfo::exists(intervalsPath(path)));
}

QString CsvExportModel::replaceQuestion(const QUrl &file) const
{
    // The file that is there: the one chosen, else the stretches' beside it.
    const QString path = localPath(file);
    // Ask only after exists() was true: when neither file is there, this still falls through to
    // the stretches' name.
    const QString there = QFileInfo::exists(path) ? path : intervalsPath(path);
    return TextTable::fillAll(text(QStringLiteral("replaceFileQuestion")), QStringLiteral("{name}"),
                              QFileInfo(there).fileName());
}

std::optional<QString> CsvExportModel::write(const QString &path, const QByteArray &bytes)
{
    // The target is replaced only by a complete file; a failed write leaves it as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    // A short write counts as a failure and skips commit(), so the temporary file is dropped with
    // the object. commit() can fail as well, so success is known only after it.
    if (out.write(bytes) != bytes.size() || !out.commit())
        return out.errorString();
    return std::nullopt;
}

bool CsvExportModel::exportTo(const QUrl &file)
{
    const QString path = localPath(file);
    // Without a local path the message still has to name something, so it shows the URL as given.
    const QString shown = QDir::toNativeSeparators(path.isEmpty() ? file.toString() : path);
    // Returns false so that a failing step can log, tell and leave in one statement.
    const auto failed = [&](const QString &reason) {
        qCWarning(lcUi).noquote() << "exportCsv failed:" << shown << reason;
        tell(TextTable::fillAll(TextTable::fillAll(text(QStringLiteral("exportCsvFailed")),
                                                   QStringLiteral("{path}"), shown),
                                QStringLiteral("{reason}"), reason));
        return false;
    };
    if (path.isEmpty())
        return failed(text(QStringLiteral("exportCsvNotLocal")));

    const auto readFailed = [&] {
        tell(text(QStringLiteral("exportCsvReadFailed")));
        return false;
    };
    // A failed read is logged by the history itself; without a history this is the place to log
    // it.
    if (!m_history) {
        qCWarning(lcUi).noquote() << "exportCsv failed: no ledger";
        return readFailed();
    }
    // The history saves the running session's figures first, so that today's row is what the
    // home shows, and logs a failed read.
    const WorkHistory::Days read = m_history->daysInOrder(m_month, true);
    if (read.failure.failed())
        return readFailed();
    if (read.days.isEmpty()) {
        tell(text(QStringLiteral("exportCsvNothing")));
        return false;
    }

    if (const auto reason = write(path, DayRecordCsv::document(read.days)))
        return failed(*reason);
    // The leading blank belongs to the note, so it can be appended to either success message; it
    // is empty while amounts are visible.
    const QString privacyNote =
        moneyFormat().hidden() ? u' ' + text(QStringLiteral("exportCsvPrivacy")) : QString();
    if (read.stretches.isEmpty()) {
        tell(TextTable::fillAll(text(QStringLiteral("exportCsvSaved")), QStringLiteral("{path}"),
                                shown) +
             privacyNote);
        return true;
    }
    const QString stretchesPath = intervalsPath(path);
    const QString stretchesShown = QDir::toNativeSeparators(stretchesPath);
    // The lambda above would name the days' file, which has already been written at this point;
    // this message must name the stretches' path instead.
    if (const auto reason = write(stretchesPath, DayIntervalCsv::document(read.stretches))) {
        qCWarning(lcUi).noquote() << "exportCsv failed:" << stretchesShown << *reason;
        tell(TextTable::fillAll(TextTable::fillAll(text(QStringLiteral("exportCsvFailed")),
                                                   QStringLiteral("{path}"), stretchesShown),
                                QStringLiteral("{reason}"), *reason));
        return false;
    }
    tell(TextTable::fillAll(TextTable::fillAll(text(QStringLiteral("exportCsvSavedBoth")),
                                               QStringLiteral("{path}"), shown),
                            QStringLiteral("{intervals}"), stretchesShown) +
         privacyNote);
    return true;
}
