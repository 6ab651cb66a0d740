#include "update/UpdateService.h"

#include "core/Logging.h"
#include "platform/UrlOpener.h"
#include "telemetry/SentryService.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// A manifest is a few hundred bytes; anything this large is not one.
constexpr qint64 maxManifestBytes = 1024 * 1024;

// Answers "failed" later on the event loop, so callers never see their callback run
// re-entrantly.
void failLater(QObject *context, const UpdateService::Callback &done)
{
    if (!done)
        return;
    if (!context)
        context = QCoreApplication::instance();
    if (!context) {
        done(std::nullopt, true);
        return;
    }
    QTimer::singleShot(0, context, [done] { done(std::nullopt, true); });
}

struct Outcome {
    std::optional<UpdateInfo> info;
    QString error; // set when the failure is reported
    std::optional<int> status;
    bool failed = false; // no readable manifest, reported or not
};

Outcome evaluateBody(const QByteArray &body, int runningBuild, const QString &runningVersion)
{
    // UTF-8 whatever charset the server declares.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return {std::nullopt, QStringLiteral("manifest is not valid UTF-8"), std::nullopt};

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // A lone JSON value (a number, a text) is valid JSON, just not an object.
        QJsonParseError wrappedError;
        const QJsonDocument wrapped =
            QJsonDocument::fromJson('[' + text.toUtf8() + ']', &wrappedError);
        if (wrappedError.error == QJsonParseError::NoError && wrapped.array().size() == 1)
            return {std::nullopt, {}, std::nullopt, true};
        return {std::nullopt,
                QStringLiteral("manifest is not valid JSON: %1 at offset %2")
                    .arg(parseError.errorString())
                    .arg(parseError.offset),
                std::nullopt};
    }
    // Valid JSON, but no manifest: not reported, still not an answer.
    if (!document.isObject())
        return {std::nullopt, {}, std::nullopt, true};

    QString error;
    std::optional<UpdateInfo> info = UpdateInfo::fromJson(document.object(), &error);
    if (!info)
        return {std::nullopt, error, std::nullopt};
    // A newer version whose package cannot be fetched over the web is a broken manifest, not
    // "already the latest".
    if (UpdateService::isNewer(*info, runningBuild, runningVersion) &&
        !UpdateInfo::isPackageAddress(info->url))
        return {std::nullopt,
                QStringLiteral("the package address is not a web address: %1").arg(info->url),
                std::nullopt};
    if (!UpdateService::offersUpdate(*info, runningBuild, runningVersion))
        return {};
    return {info, {}, std::nullopt};
}

} // namespace

QString UpdateService::baseAddress()
{
    if (qEnvironmentVariableIsSet("QUILLO_UPDATE_BASE_URL"))
        return qEnvironmentVariable("QUILLO_UPDATE_BASE_URL").trimmed();
    return QStringLiteral(QUILLO_DEFAULT_UPDATE_BASE_URL).trimmed();
}

QUrl UpdateService::manifestUrl()
{
    QString base = baseAddress();
    while (base.endsWith(u'/'))
        base.chop(1);
    if (base.isEmpty())
        return {};
    return QUrl(base + QLatin1String(manifestPath));
}

void UpdateService::checkForUpdate(QNetworkAccessManager *network, int runningBuild,
                                   const QString &runningVersion, Callback done, Reporter reporter)
{
    checkForUpdate(network, runningBuild, runningVersion, std::move(done), defaultTimeoutMs,
                   std::move(reporter));
}

void UpdateService::checkForUpdate(QNetworkAccessManager *network, int runningBuild,
                                   const QString &runningVersion, Callback done, int timeoutMs,
                                   Reporter reporter)
{
    const QUrl url = manifestUrl();
    // Without an address (the default build) nothing can be checked.
    if (url.isEmpty() || !network) {
        failLater(network, done);
        return;
    }

    const QString address = url.toString();
    const auto report = [reporter, address](const QString &error, std::optional<int> status) {
        qCWarning(lcUpdate).noquote() << "checkForUpdate failed:" << error;
        OrderedMap data{{QStringLiteral("url"), address}};
        if (status)
            data.append({QStringLiteral("status"), *status});
        if (reporter)
            reporter(error, QString(), data);
    };
    if (!url.isValid()) {
        report(QStringLiteral("invalid manifest address: %1").arg(url.errorString()), {});
        failLater(network, done);
        return;
    }

    QNetworkReply *reply = network->get(QNetworkRequest(url));
    // The body is taken out of the reply as it arrives and counted, and the reply reads no
    // further ahead than this: a huge body is never buffered, here or inside the reply.
    reply->setReadBufferSize(64 * 1024);
    auto body = std::make_shared<QByteArray>();
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    // What made us abort the reply, if we did.
    auto abortReason = std::make_shared<QString>();

    QObject::connect(deadline, &QTimer::timeout, reply, [reply, abortReason, timeoutMs] {
        *abortReason = QStringLiteral("check_update timed out after %1 ms").arg(timeoutMs);
        reply->abort();
    });
    const auto tooLarge = [reply, abortReason] {
        if (!abortReason->isEmpty())
            return;
        *abortReason = QStringLiteral("manifest larger than %1 bytes").arg(maxManifestBytes);
        reply->abort();
    };
    // Announced too large: no need to wait for the body.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxManifestBytes)
            tooLarge();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, tooLarge] {
        body->append(reply->readAll());
        if (body->size() > maxManifestBytes)
            tooLarge();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [tooLarge](qint64 received, qint64) {
                         if (received > maxManifestBytes)
                             tooLarge();
                     });
    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [reply, body, deadline, abortReason, report, done, runningBuild, runningVersion] {
            deadline->stop();
            reply->deleteLater();

            Outcome outcome;
            const QVariant statusAttribute =
                reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (!abortReason->isEmpty()) {
                outcome.error = *abortReason;
            } else if (statusAttribute.isValid() && statusAttribute.toInt() != 200) {
                outcome.status = statusAttribute.toInt();
                outcome.error = QStringLiteral("check_update http %1").arg(*outcome.status);
            } else if (reply->error() != QNetworkReply::NoError) {
                outcome.error = reply->errorString();
            } else if (!statusAttribute.isValid()) {
                outcome.error = QStringLiteral("check_update got no HTTP status");
            } else {
                body->append(reply->readAll());
                if (body->size() > maxManifestBytes)
                    outcome.error =
                        QStringLiteral("manifest larger than %1 bytes").arg(maxManifestBytes);
                else
                    outcome = evaluateBody(*body, runningBuild, runningVersion);
            }

            if (!outcome.error.isEmpty())
                report(outcome.error, outcome.status);
            if (done)
                done(outcome.info, outcome.failed || !outcome.error.isEmpty());
        });
    deadline->start(timeoutMs);
}

int UpdateService::compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    // A piece as a number: small ones exactly, longer runs of digits by their digits.
    struct Piece {
        qint64 small = 0;
        QString digits; // set when the piece is too long for small; no leading zeros
    };
    const auto piece = [](const QStringList &pieces, qsizetype i) -> Piece {
        if (i >= pieces.size())
            return {};
        const QString &text = pieces.at(i);
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        if (ok)
            return {number, {}};
        const bool allDigits =
            !text.isEmpty() &&
            std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!allDigits)
            return {};
        qsizetype first = 0;
        while (first < text.size() - 1 && text.at(first) == u'0')
            ++first;
        return {0, text.mid(first)};
    };
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const Piece x = piece(left, i);
        const Piece y = piece(right, i);
        if (x.digits.isEmpty() && y.digits.isEmpty()) {
            // Both fit: the difference, kept within an int. Neither side can overflow here:
            // a failed parse is 0 and the rest lie within qint64's range on both sides.
            const qint64 xs = x.small;
            const qint64 ys = y.small;
            if (xs == ys)
                continue;
            if ((xs >= 0) != (ys >= 0))
                return xs > ys ? 1 : -1;
            return int(std::clamp<qint64>(xs - ys, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max()));
        }
        // At least one is longer than any small number.
        if (y.digits.isEmpty())
            return 1;
        if (x.digits.isEmpty())
            return -1;
        if (x.digits.size() != y.digits.size())
            return x.digits.size() > y.digits.size() ? 1 : -1;
        if (const int order = QString::compare(x.digits, y.digits); order != 0)
            return order > 0 ? 1 : -1;
    }
    return 0;
}

bool UpdateService::offersUpdate(const UpdateInfo &info, int runningBuild,
                                 const QString &runningVersion)
{
    return UpdateInfo::isPackageAddress(info.url) && isNewer(info, runningBuild, runningVersion);
}

bool UpdateService::isNewer(const UpdateInfo &info, int runningBuild, const QString &runningVersion)
{
    if (info.versionName.isEmpty())
        return false;
    // Build numbers, when both sides have one, decide alone.
    if (info.versionCode > 0 && runningBuild > 0)
        return info.versionCode > runningBuild;
    return compareVersions(info.versionName, runningVersion) > 0;
}

UpdateService::Reporter UpdateService::reporterFor(SentryService *sentry)
{
    if (!sentry)
        return {};
    QPointer<SentryService> target(sentry);
    return [target](const QString &error, const QString &stackTrace, const OrderedMap &data) {
        if (target)
            target->trackError(error, stackTrace, QStringLiteral("check_update_failed"), data);
    };
}

QString UpdateService::documentsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString UpdateService::packagePath(const QString &documentsDir)
{
    if (documentsDir.isEmpty())
        return {};
    return QDir(documentsDir)
        .filePath(QLatin1String(packageFolder) + u'/' + QLatin1String(packageFileName));
}

PackageDownload *UpdateService::downloadApk(QNetworkAccessManager *network, const UpdateInfo &info,
                                            const QString &destination, ProgressCallback onProgress,
                                            DownloadCallback done, int stallLimitMs,
                                            qint64 capBytes)
{
    auto *download =
        new PackageDownload(network, info, destination, stallLimitMs, capBytes, network);
    download->start(std::move(onProgress), std::move(done));
    return download;
}

void UpdateService::installApk(UrlOpener *opener, const QString &path, const UpdateInfo &info,
                               QObject *context, std::function<void(bool)> done)
{
    Q_UNUSED(path); // the desktop opens the package address, not the file
    if (!opener || !UpdateInfo::isPackageAddress(info.url)) {
        QMetaObject::invokeMethod(
            context, [done] { done(false); }, Qt::QueuedConnection); // never inside the call
        return;
    }
    opener->openUrl(QUrl(info.url, QUrl::StrictMode), context, std::move(done));
}
