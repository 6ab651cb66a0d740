#pragma once

#include "platform/ShareSheet.h"

#include <QDateTime>

class Clock;

// Sharing where the desktop has no share sheet for files: the file is saved as
// <pictures>/Quillo/<stem>-<yyyyMMdd-HHmmss>.<suffix> and put on the clipboard under its MIME
// type. The file appears under its final name only once it is complete.
class DesktopShareSheet : public ShareSheet {
    Q_OBJECT
public:
    // picturesDir: the folder that holds "Quillo"; empty means the user's pictures folder.
    explicit DesktopShareSheet(Clock *clock, QString picturesDir = {}, QObject *parent = nullptr);

    void share(const File &file, const QString &text, Done done) override;

    // The folder the files go to.
    [[nodiscard]] QString folder() const;
    // "<stem>-20250304-143000.png": a free name in dir for a file made at now; a later
    // share in the same second gets "-2", "-3", ... instead of replacing the first.
    [[nodiscard]] static QString freeName(const QString &dir, const QString &stem,
                                          const QString &suffix, const QDateTime &now);

private:
    [[nodiscard]] Result save(const File &file) const;
    static void copyToClipboard(const File &file);

    Clock *m_clock;
    QString m_picturesDir;
};
