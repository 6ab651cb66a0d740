#pragma once

#include "core/OrderedMap.h"
#include "update/UpdateInfo.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class UrlOpener;

// The update check: fetches the manifest from the update server and decides whether it offers a
// newer version than the running one. Stateless; every failure answers "no update". Then the
// package download and the hand-over of the package address to the desktop.
class UpdateService {
public:
    // Called exactly once, later on the event loop (never from inside checkForUpdate), with the
    // offered update or nothing. Capture a QPointer if the receiver may go away meanwhile. Not
    // called if the network manager is destroyed before the answer.
    using Callback = std::function<void(std::optional<UpdateInfo>)>;
    // Where failures go; the default sends them to SentryService::instance() when there is one.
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
                               const QString &runningVersion, Callback done);
    // timeoutMs bounds the whole response, from sending to the last byte.
    static void checkForUpdate(QNetworkAccessManager *network, int runningBuild,
                               const QString &runningVersion, Callback done, int timeoutMs,
                               Reporter reporter);

    // Negative when version name a is older than b, 0 when equal, positive when newer. Pieces
    // that are not plain decimal numbers ("3-beta", "") count as 0.
    [[nodiscard]] static int compareVersions(const QString &a, const QString &b);
    // Whether a parsed manifest offers an update over the running build and version.
    [[nodiscard]] static bool offersUpdate(const UpdateInfo &info, int runningBuild,
                                           const QString &runningVersion);
    // Only absolute http(s) addresses with a host may be handed to the platform to open.
    [[nodiscard]] static bool isPackageAddress(const QString &url);

    static void reportToTelemetry(const QString &error, const QString &stackTrace,
                                  const OrderedMap &data);

    // The download. Progress: bytes received so far and the announced length (0 when none),
    // after each piece has been written. Done: exactly once, later on the event loop, with the
    // package's path, or an empty path and the error.
    using ProgressCallback = std::function<void(qint64 received, qint64 total)>;
    using DownloadCallback = std::function<void(const QString &path, const QString &error)>;

    // A download fails when no byte arrives for this long.
    static constexpr int defaultStallLimitMs = 30000;
    static constexpr const char *packageFolder = "update";
    static constexpr const char *packageFileName = "quillo-latest.apk";

    // The user's documents folder as the platform gives it; empty when it has none.
    [[nodiscard]] static QString documentsDir();
    // <documentsDir>/update/quillo-latest.apk
    [[nodiscard]] static QString packagePath(const QString &documentsDir);

    // Fetches info's package into destination. The body goes to a temporary file beside it,
    // which replaces destination only once the whole body has arrived: a failed download
    // leaves no partial package under the real name, and an earlier one stays. It fails on a
    // status other than 200, an address that is not http(s), a stall of stallLimitMs, a body
    // shorter than announced and any write error.
    static void downloadApk(QNetworkAccessManager *network, const UpdateInfo &info,
                            const QString &destination, ProgressCallback onProgress,
                            DownloadCallback done, int stallLimitMs = defaultStallLimitMs);
    // Hands info's package address (http(s) only) to the desktop, which opens it in the
    // browser; the downloaded file itself is not opened. `done` hears later whether the
    // address was really opened, while `context` lives.
    static void installApk(UrlOpener *opener, const QString &path, const UpdateInfo &info,
                           QObject *context, std::function<void(bool opened)> done);
};
