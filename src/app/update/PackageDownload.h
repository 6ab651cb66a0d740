#pragma once

#include "update/UpdateInfo.h"

#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QTimer;

// One package download. The body is written to a private (0600) temporary file beside the
// destination as it arrives, through a small read buffer, so neither the reply nor this object
// ever holds more than a piece of it. The file replaces the destination only once the whole
// body is in, within its limit and matching the manifest's checksum; on any failure or cancel
// it is removed and an earlier package stays as it was.
class PackageDownload : public QObject {
    Q_OBJECT
public:
    // Bytes received so far and the announced length (0 when none), after each written piece.
    using ProgressCallback = std::function<void(qint64 received, qint64 total)>;
    // Exactly once, later on the event loop: the package's path, or an empty path and the
    // error. Not called after cancel().
    using DoneCallback = std::function<void(const QString &path, const QString &error)>;

    // No package is larger than this, whatever the manifest or the server say.
    static constexpr qint64 defaultCapBytes = 512LL * 1024 * 1024;
    // How far past the manifest's size a body may run before it is refused.
    static constexpr qint64 sizeMarginBytes = 64 * 1024;
    // Room the disk must keep beyond the announced package.
    static constexpr qint64 spaceMarginBytes = 16 * 1024 * 1024;
    // The most the reply reads ahead of us.
    static constexpr qint64 readBufferBytes = 256 * 1024;

    // The reply becomes a child of this object; this object deletes itself once done or
    // cancelled.
    PackageDownload(QNetworkAccessManager *network, const UpdateInfo &info,
                    const QString &destination, int stallLimitMs, qint64 capBytes,
                    QObject *parent = nullptr);
    ~PackageDownload() override;

    // The most the body may hold: the cap, or the manifest's size plus a margin when that is
    // smaller.
    [[nodiscard]] static qint64 limitFor(const UpdateInfo &info, qint64 capBytes);
    // Whether the manifest's checksum is one this download can test (64 hex digits).
    [[nodiscard]] static bool isSha256(const QString &text);

    void start(ProgressCallback onProgress, DoneCallback done);
    // Stops the transfer and removes the temporary file; the done callback is not called.
    void cancel();

private:
    void failLater(const QString &error);
    void abortWith(const QString &why);
    void onMetaData();
    void take();
    void onFinished();
    void discardFile();

    QNetworkAccessManager *m_network;
    UpdateInfo m_info;
    QString m_destination;
    int m_stallLimitMs;
    qint64 m_limit;
    ProgressCallback m_onProgress;
    DoneCallback m_done;

    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QTimer *m_stall = nullptr;
    qint64 m_received = 0;
    qint64 m_total = 0;
    QString m_failure; // why we aborted, if we did
    bool m_over = false;
};
