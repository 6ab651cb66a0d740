#pragma once

#include "ui/shell/ScreenViewModel.h"

#include <QString>
#include <QUrl>

#include <QtQml/qqmlregistration.h>
#include <optional>

class SnackBar;
Q_MOC_INCLUDE("ui/shell/SnackBar.h")
class WorkHistory;
Q_MOC_INCLUDE("session/WorkHistory.h")

// Exports the ledger's days as CSV (see DayRecordCsv), read through the history: every day,
// or one month's; their stretches go beside it, into the same name with "-intervals" added
// (see DayIntervalCsv), when there are any. Proposes a file in the documents folder, writes through
// a temporary file that replaces the target only when complete, and tells the outcome in the
// transient message: the path, or why nothing was written.
class CsvExportModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WorkHistory *history MEMBER m_history NOTIFY dependenciesChanged REQUIRED)
    Q_PROPERTY(SnackBar *snackBar MEMBER m_snackBar NOTIFY dependenciesChanged REQUIRED)
    // "yyyy-MM" for one month; empty for every recorded day.
    Q_PROPERTY(QString month MEMBER m_month NOTIFY monthChanged)
    // Where the file is proposed. Default: the user's documents folder.
    Q_PROPERTY(QString documentsDir READ documentsDir WRITE setDocumentsDir NOTIFY monthChanged)
    Q_PROPERTY(QString nameFilter READ nameFilter CONSTANT)
    // The button's hint; in privacy mode it says the file holds the amounts all the same.
    Q_PROPERTY(QString hint READ hint NOTIFY changed)

public:
    [[nodiscard]] QString hint() const;
    explicit CsvExportModel(QObject *parent = nullptr);

    [[nodiscard]] QString documentsDir() const;
    void setDocumentsDir(const QString &dir);
    [[nodiscard]] static QString nameFilter() { return QStringLiteral("CSV (*.csv)"); }

    // The proposed file name: "quillo-2025-03.csv" for a month; for every day the span of
    // recorded months, "quillo-2024-05_2025-03.csv" (one month: that month's name; none:
    // "quillo.csv"). Reads the recorded months.
    [[nodiscard]] Q_INVOKABLE QString suggestedName() const;
    [[nodiscard]] Q_INVOKABLE QUrl suggestedFile() const;
    [[nodiscard]] Q_INVOKABLE QUrl folder() const;

    // The stretches' file that goes with the days' file at path.
    [[nodiscard]] static QString intervalsPath(const QString &path);
    // A file is already there, the days' or its stretches' (the save dialog then asks before
    // replacing it).
    [[nodiscard]] Q_INVOKABLE bool exists(const QUrl &file) const;
    // The file on this computer that the dialog's answer names, empty when it names none. Qt's
    // own dialog hands back a typed name as a bare path without the file scheme; a relative one
    // is taken in the proposed folder.
    [[nodiscard]] QString localPath(const QUrl &file) const;
    // "“name” already exists. Replace it?" in the current language.
    [[nodiscard]] Q_INVOKABLE QString replaceQuestion(const QUrl &file) const;

    // Writes the CSV to file and shows the outcome; true when the file was written.
    Q_INVOKABLE bool exportTo(const QUrl &file);

signals:
    void dependenciesChanged();
    void monthChanged();

private:
    // The documents folder, created when missing.
    [[nodiscard]] QString proposedDir() const;
    void tell(const QString &message);
    // Writes bytes to path through a temporary file; the reason when it failed.
    [[nodiscard]] static std::optional<QString> write(const QString &path, const QByteArray &bytes);

    WorkHistory *m_history = nullptr;
    SnackBar *m_snackBar = nullptr;
    QString m_month;
    QString m_documentsDir;
};
