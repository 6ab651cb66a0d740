/*
 * Fetches one package into a temporary file and puts it in place only after it passes the checks.
 * start() tests what can be known beforehand, opens the file and sends the request; onMetaData()
 * judges the announced length, take() writes, hashes and counts each piece, and onFinished()
 * decides the result. Failures during the transfer go through abortWith(), which leaves its reason
 * in m_failure for onFinished() to report. Results reach the done callback from a zero timer,
 * after which the object deletes itself, so it must live on the heap.
 */
#include "update/PackageDownload.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTimer>

#include <algorithm>

PackageDownload::PackageDownload(QNetworkAccessManager *network, const UpdateInfo &info,
                                 const QString &destination, int stallLimitMs, qint64 capBytes,
                                 QObject *parent)
    : QObject(parent), m_network(network), m_info(info), m_destination(destination),
      m_stallLimitMs(stallLimitMs), m_limit(limitFor(info, capBytes))
{}

PackageDownload::~PackageDownload()
{
    // Nothing may call back into a half-destroyed object; the reply's own end aborts it.
    if (m_reply) {
        QObject::disconnect(m_reply, nullptr, this, nullptr);
        delete m_reply;
    }
}

// With a cap of 512 MiB, a manifest size of 10 MiB gives 10 MiB plus 64 KiB. An unknown size (0),
// or one within 64 KiB of the cap or above it, gives the cap itself. The margin is subtracted from
// the cap rather than added to the size, so a huge manifest size cannot overflow the comparison.
qint64 PackageDownload::limitFor(const UpdateInfo &info, qint64 capBytes)
{
    if (info.fileSize > 0 && info.fileSize <= capBytes - sizeMarginBytes)
        return info.fileSize + sizeMarginBytes;
    return capBytes;
}

bool PackageDownload::isSha256(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return hex.match(text).hasMatch();
}

void PackageDownload::failLater(const QString &error)
{
    m_over = true;
    // Waits for the event loop so that start() returns before its caller hears of the failure.
    // With this object as context, the timer does nothing if the object is destroyed first.
    QTimer::singleShot(0, this, [this, error] {
        if (m_done)
            m_done({}, error);
        deleteLater();
    });
}

void PackageDownload::start(ProgressCallback onProgress, DoneCallback done)
{
    m_onProgress = std::move(onProgress);
    m_done = std::move(done);
    if (!m_network) {
        failLater(QStringLiteral("download failed: no network"));
        return;
    }
    // Only web addresses: the check refuses others, and so does the download.
    if (!UpdateInfo::isPackageAddress(m_info.url)) {
        failLater(QStringLiteral("download failed: not a web address: %1").arg(m_info.url));
        return;
    }
    if (m_destination.isEmpty()) {
        failLater(QStringLiteral("download failed: no documents folder"));
        return;
    }
    // limitFor() never returns less than a size that fits the cap, so this catches only manifest
    // sizes above the cap.
    if (m_info.fileSize > m_limit) {
        failLater(QStringLiteral("download failed: the package (%1 bytes) is larger than %2 bytes")
                      .arg(m_info.fileSize)
                      .arg(m_limit));
        return;
    }
    const QString folder = QFileInfo(m_destination).absolutePath();
    if (!QDir().mkpath(folder)) {
        failLater(QStringLiteral("download failed: cannot create %1").arg(folder));
        return;
    }
    // Looked up after mkpath(), once the folder exists. A package of 100 MiB needs 116 MiB free; a
    // manifest without a size is left to the check in onMetaData().
    const QStorageInfo storage(folder);
    if (m_info.fileSize > 0 && storage.isValid() &&
        storage.bytesAvailable() < m_info.fileSize + spaceMarginBytes) {
        failLater(QStringLiteral("download failed: %1 bytes free in %2, %3 needed")
                      .arg(storage.bytesAvailable())
                      .arg(folder)
                      .arg(m_info.fileSize + spaceMarginBytes));
        return;
    }
    // Tested before a file or request exists. A manifest without a checksum passes, and
    // onFinished() then makes no comparison.
    const QString checksum = m_info.sha256.trimmed();
    if (!checksum.isEmpty() && !isSha256(checksum)) {
        failLater(
            QStringLiteral("download failed: the checksum is not a SHA-256: %1").arg(checksum));
        return;
    }

    // Written beside the destination and renamed over it on commit(); readable by the user
    // alone from the start.
    m_file = std::make_unique<QSaveFile>(m_destination);
    // Where no temporary file can be made, open() must fail: writing straight into the destination
    // would destroy the earlier package.
    m_file->setDirectWriteFallback(false);
    if (!m_file->open(QIODevice::WriteOnly) ||
        !m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString error = m_file->errorString();
        m_file.reset();
        failLater(QStringLiteral("download failed: %1").arg(error));
        return;
    }

    QNetworkReply *reply = m_network->get(QNetworkRequest(QUrl(m_info.url, QUrl::StrictMode)));
    reply->setParent(this);
    // The reply reads no further ahead than this: the body never piles up in memory.
    reply->setReadBufferSize(readBufferBytes);
    m_reply = reply;
    // Limits silence, not the whole transfer: it starts with the request, and take() restarts it
    // for each piece that is not empty.
    m_stall = new QTimer(this);
    m_stall->setSingleShot(true);
    m_stall->setInterval(m_stallLimitMs);
    connect(m_stall, &QTimer::timeout, this, [this] {
        abortWith(QStringLiteral("download stalled: no data for %1 ms").arg(m_stallLimitMs));
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, &PackageDownload::onMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &PackageDownload::take);
    connect(reply, &QNetworkReply::finished, this, &PackageDownload::onFinished);
    m_stall->start();
}

void PackageDownload::cancel()
{
    if (m_over)
        return;
    m_over = true;
    m_done = nullptr;
    m_onProgress = nullptr;
    if (m_stall)
        m_stall->stop();
    if (m_reply) {
        // abort() can emit finished() before it returns. Still connected, that would run
        // onFinished() in the middle of the cancel.
        QObject::disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        m_reply->deleteLater();
    }
    discardFile();
    deleteLater();
}

void PackageDownload::abortWith(const QString &why)
{
    // The first reason wins, and it must be stored before abort(), which can run onFinished() at
    // once. By the time this returns m_file may be gone, so callers must return without touching
    // it.
    if (m_failure.isEmpty())
        m_failure = why;
    if (m_reply)
        m_reply->abort();
}

void PackageDownload::onMetaData()
{
    // Another status is left for onFinished() to report; the length of an error page says nothing
    // about the package.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return;
    const qint64 announced = length.toLongLong();
    // Announced too large: no need to wait for the body.
    if (announced > m_limit) {
        abortWith(QStringLiteral("download failed: %1 bytes announced, at most %2 taken")
                      .arg(announced)
                      .arg(m_limit));
        return;
    }
    // The same room check as in start(), now with the server's own figure, which may differ from
    // the manifest's or be the first one known.
    const QStorageInfo storage(QFileInfo(m_destination).absolutePath());
    if (storage.isValid() && storage.bytesAvailable() < announced + spaceMarginBytes)
        abortWith(QStringLiteral("download failed: %1 bytes free, %2 needed")
                      .arg(storage.bytesAvailable())
                      .arg(announced + spaceMarginBytes));
}

// Writes what has arrived, unless the download has been given up.
void PackageDownload::take()
{
    if (!m_reply)
        return;
    // Read even after a failure, so that the reply's buffer is emptied; the piece is then dropped.
    const QByteArray piece = m_reply->readAll();
    if (!m_failure.isEmpty() || piece.isEmpty())
        return;
    m_stall->start();
    // An error page is read to its end and dropped (aborting it would raise a second error).
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        return;
    // Checked before writing, so the file never exceeds the limit: with 90 of 100 bytes received,
    // a piece of 11 is refused whole.
    if (m_received + piece.size() > m_limit) {
        abortWith(QStringLiteral("download failed: more than %1 bytes").arg(m_limit));
        return;
    }
    // A missing length reads as 0, which means unknown to the progress callback and to
    // onFinished().
    m_total =
        std::max<qint64>(0, m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    if (m_file->write(piece) != piece.size()) {
        abortWith(QStringLiteral("download failed: %1").arg(m_file->errorString()));
        return;
    }
    // Hash and count advance only after a complete write, so both describe exactly what is in the
    // file.
    m_hash.addData(piece);
    m_received += piece.size();
    if (m_onProgress)
        m_onProgress(m_received, m_total);
}

void PackageDownload::onFinished()
{
    m_over = true;
    m_stall->stop();
    QNetworkReply *reply = m_reply;
    if (reply->error() == QNetworkReply::NoError)
        take(); // anything still buffered
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Read after take(), which can itself record a failure. Each check below runs only while no
    // error is set, so our own reason for aborting comes before the reply's general error text.
    QString error = m_failure;
    if (error.isEmpty() && status.isValid() && status.toInt() != 200)
        error = QStringLiteral("download failed: %1").arg(status.toInt());
    if (error.isEmpty() && reply->error() != QNetworkReply::NoError)
        error = QStringLiteral("download failed: %1").arg(reply->errorString());
    if (error.isEmpty() && !status.isValid())
        error = QStringLiteral("download failed: no HTTP status");
    if (error.isEmpty() && m_total > 0 && m_received != m_total)
        error = QStringLiteral("download failed: %1 of %2 bytes").arg(m_received).arg(m_total);
    // No package is empty: an empty answer is a server fault, not an update.
    if (error.isEmpty() && m_received == 0)
        error = QStringLiteral("download failed: empty body");
    // toHex() gives lower-case digits, so the manifest's are lowered to match.
    const QString checksum = m_info.sha256.trimmed().toLower();
    if (error.isEmpty() && !checksum.isEmpty() &&
        QString::fromLatin1(m_hash.result().toHex()) != checksum)
        error = QStringLiteral("download failed: checksum mismatch: got %1, expected %2")
                    .arg(QString::fromLatin1(m_hash.result().toHex()), checksum);
    // The last step of the chain: the rename over the earlier package happens only when nothing
    // above has failed.
    if (error.isEmpty() && !m_file->commit())
        error = QStringLiteral("download failed: %1").arg(m_file->errorString());
    if (!error.isEmpty())
        discardFile();
    m_file.reset();
    // The reply is still emitting finished() here, so it must not be deleted directly.
    reply->deleteLater();

    // Later on the event loop, as every other answer.
    const QString path = error.isEmpty() ? m_destination : QString();
    QTimer::singleShot(0, this, [this, path, error] {
        if (m_done)
            m_done(path, error);
        deleteLater();
    });
}

void PackageDownload::discardFile()
{
    // commit() closes the file even when it fails, so after that only the pointer is left to
    // reset. Without a file this does nothing.
    if (m_file && m_file->isOpen()) {
        // A cancelled commit removes the temporary file at once.
        m_file->cancelWriting();
        m_file->commit();
    }
    m_file.reset();
}
