/*
 * Shares a file by writing it into a dated file in the pictures folder and then offering the same
 * content on the clipboard. share drives both steps: save works out the folder, a free name and
 * the contents on disk, and its result decides whether the clipboard is touched. The outcome, with
 * the path or an error text, goes to the callback before share returns.
 */
#include "platform/DesktopShareSheet.h"

#include "core/Clock.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>

DesktopShareSheet::DesktopShareSheet(Clock *clock, QString picturesDir, QObject *parent)
    : ShareSheet(parent), m_clock(clock), m_picturesDir(std::move(picturesDir))
{}

QString DesktopShareSheet::folder() const
{
    const QString pictures =
        m_picturesDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                                : m_picturesDir;
    // An empty result means there is nowhere to save; save turns it into an error before touching
    // the disk.
    if (pictures.isEmpty())
        return {};
    return QDir(pictures).filePath(QStringLiteral("Quillo"));
}

QString DesktopShareSheet::freeName(const QString &dir, const QString &stem, const QString &suffix,
                                    const QDateTime &now)
{
    const QString base = stem + u'-' + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString ext = suffix.isEmpty() ? QString() : u'.' + suffix;
    QString name = base + ext;
    // The name is tested with its suffix, so a .png and a .pdf made in the same second can both go
    // without a number.
    for (int n = 2; QFileInfo::exists(QDir(dir).filePath(name)); ++n)
        name = base + u'-' + QString::number(n) + ext;
    return name;
}

void DesktopShareSheet::share(const File &file, const QString &text, Done done)
{
    // A file on disk and the clipboard have no place for a caption.
    Q_UNUSED(text);
    // A failed save leaves the clipboard as it was, and the callback still runs with the error.
    const Result result = save(file);
    if (result.ok)
        copyToClipboard(file);
    done(result);
}

ShareSheet::Result DesktopShareSheet::save(const File &file) const
{
    const QString dir = folder();
    if (dir.isEmpty())
        return {false, QStringLiteral("no pictures folder"), {}};
    if (!QDir().mkpath(dir))
        return {false, QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(dir)), {}};
    // A MIME type the database does not know has no preferred suffix, and the file is then named
    // without an extension.
    const QString suffix = QMimeDatabase().mimeTypeForName(file.mimeType).preferredSuffix();
    const QString stem = file.stem.isEmpty() ? QStringLiteral("quillo") : file.stem;
    const QString path = QDir(dir).filePath(freeName(dir, stem, suffix, m_clock->now()));

    // Written to a temporary file beside it and renamed when complete; on any failure the
    // temporary file is removed and nothing carries the final name.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {false,
                QStringLiteral("cannot write %1: %2")
                    .arg(QDir::toNativeSeparators(path), out.errorString()),
                {}};
    // commit runs only after every byte was accepted. Its own result counts too, because the final
    // rename happens there and can still fail.
    if (out.write(file.bytes) != file.bytes.size() || !out.commit())
        return {false,
                QStringLiteral("cannot write %1: %2")
                    .arg(QDir::toNativeSeparators(path), out.errorString()),
                {}};
    return {true, {}, path};
}

void DesktopShareSheet::copyToClipboard(const File &file)
{
    auto *mime = new QMimeData;
    // The encoded bytes for programs that ask for the type itself, the image for the rest.
    mime->setData(file.mimeType, file.bytes);
    if (file.mimeType.startsWith(QLatin1String("image/"))) {
        const QImage image = QImage::fromData(file.bytes);
        // Bytes that do not decode as an image are still offered under their own type, only
        // without the image form.
        if (!image.isNull())
            mime->setImageData(image);
    }
    // The clipboard takes ownership of mime, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}
