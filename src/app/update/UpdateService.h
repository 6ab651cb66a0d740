#pragma once

#include "core/OrderedMap.h"
#include "update/PackageDownload.h"
#include "update/UpdateInfo.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class SentryService;
class UrlOpener;

// The update check: fetches the manifest from the update server and decides whether it offers a
// newer version than the running one. Stateless; a check that could not read a manifest says
// so apart from one that found nothing newer. Then the package download and the hand-over of
// the package address to the desktop.
class UpdateService {
public:
    // Called exactly once, later on the event loop (never from inside checkForUpdate), with the
    // offered update or nothing, and whether the check failed: no update address, no answer,
    // an HTTP error, or a body that is not a readable manifest. Capture a QPointer if the
    // receiver may go away meanwhile. Not called if the network manager is destroyed before the
    // answer.
    using Callback = std::function<void(std::optional<UpdateInfo> offer, bool failed)>;
    // Where failures go (see reporterFor); an empty one reports nothing.
    using Reporter = std::function<void(const QString &error, const QString &stackTrace,
                                        const OrderedMap &data)>;

    static constexpr int defaultTimeoutMs = 15000;
    static constexpr const char *manifestPath = "/ornwick/quillo/quillo-latest.json";

    UpdateService() = delete;

    // The base address from QUILLO_UPDATE_BASE_URL when set (even empty, which turns the check
    // off), else from the build setting.
    [[nodiscard]] static QString baseAddress();
    // Empty when there is no base address.
    [[nodiscard]] static QUrl manifestUrl();

    static void checkForUpdate(QNetworkAccessManager *network, int runningBuild,
                               const QString &runningVersion, Callback done,
                               Reporter reporter = {});
    // timeoutMs bounds the whole response, from sending to the last byte.
    static void checkForUpdate(QNetworkAccessManager *network, int runningBuild,
                               const QString &runningVersion, Callback done, int timeoutMs,
                               Reporter reporter);

    // Negative when version name a is older than b, 0 when equal, positive when newer. Pieces
    // that are not plain decimal numbers ("3-beta", "") count as 0; pieces of any length are
    // compared as numbers.
    [[nodiscard]] static int compareVersions(const QString &a, const QString &b);
    // Whether a parsed manifest offers an update over the running build and version.
    [[nodiscard]] static bool offersUpdate(const UpdateInfo &info, int runningBuild,
                                           const QString &runningVersion);
    // The manifest's version is later than the running one, whatever its address.
    [[nodiscard]] static bool isNewer(const UpdateInfo &info, int runningBuild,
                                      const QString &runningVersion);

    // Reports a failed check to error tracking as "check_update_failed"; none reports nothing.
    [[nodiscard]] static Reporter reporterFor(SentryService *sentry);

    // The download (PackageDownload). Progress: bytes received so far and the announced length
    // (0 when none), after each piece has been written. Done: exactly once, later on the event
    // loop, with the package's path, or an empty path and the error.
    using ProgressCallback = PackageDownload::ProgressCallback;
    using DownloadCallback = PackageDownload::DoneCallback;

    // A download fails when no byte arrives for this long.
    static constexpr int defaultStallLimitMs = 30000;
    static constexpr const char *packageFolder = "update";
    static constexpr const char *packageFileName = "quillo-latest.apk";

    // The user's documents folder as the platform gives it; empty when it has none.
    [[nodiscard]] static QString documentsDir();
    // <documentsDir>/update/quillo-latest.apk
    [[nodiscard]] static QString packagePath(const QString &documentsDir);

    // Fetches info's package into destination. The body streams to a private temporary file
    // beside it, which replaces destination only once the whole body has arrived: a failed or
    // cancelled download leaves nothing behind, and an earlier package stays. It fails on a
    // status other than 200, an address that is not http(s), a stall of stallLimitMs, a body
    // larger than its limit (capBytes, or the manifest's size plus a margin), a body shorter
    // than announced, too little disk space, a checksum that does not match and any write
    // error. The answer's object may be cancelled until done is called; it is a child of
    // network.
    static PackageDownload *downloadApk(QNetworkAccessManager *network, const UpdateInfo &info,
                                        const QString &destination, ProgressCallback onProgress,
                                        DownloadCallback done,
                                        int stallLimitMs = defaultStallLimitMs,
                                        qint64 capBytes = PackageDownload::defaultCapBytes);
    // Hands info's package address (http(s) only) to the desktop, which opens it in the
    // browser; the downloaded file itself is not opened. `done` hears later whether the
    // address was really opened, while `context` lives.
    static void installApk(UrlOpener *opener, const QString &path, const UpdateInfo &info,
                           QObject *context, std::function<void(bool opened)> done);
};
