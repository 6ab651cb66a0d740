#include "update/UpdateService.h"

#include "core/Logging.h"
#include "platform/UrlOpener.h"
#include "telemetry/SentryService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// A manifest is a few hundred bytes; anything this large is not one.
constexpr qint64 maxManifestBytes = 1024 * 1024;

// Answers later on the event loop, so callers never see their callback run re-entrantly.
void answerLater(QObject *context, const UpdateService::Callback &done)
{
    if (!done)
        return;
    if (!context)
        context = QCoreApplication::instance();
    if (!context) {
        done(std::nullopt);
        return;
    }
    QTimer::singleShot(0, context, [done] { done(std::nullopt); });
}

struct Outcome {
    std::optional<UpdateInfo> info;
    QString error; // set when the failure is reported
    std::optional<int> status;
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
            return {};
        return {std::nullopt,
                QStringLiteral("manifest is not valid JSON: %1 at offset %2")
                    .arg(parseError.errorString())
                    .arg(parseError.offset),
                std::nullopt};
    }
    if (!document.isObject())
        return {};

    QString error;
    std::optional<UpdateInfo> info = UpdateInfo::fromJson(document.object(), &error);
    if (!info)
        return {std::nullopt, error, std::nullopt};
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
                                   const QString &runningVersion, Callback done)
{
    checkForUpdate(network, runningBuild, runningVersion, std::move(done), defaultTimeoutMs,
                   &UpdateService::reportToTelemetry);
}

void UpdateService::checkForUpdate(QNetworkAccessManager *network, int runningBuild,
                                   const QString &runningVersion, Callback done, int timeoutMs,
                                   Reporter reporter)
{
    const QUrl url = manifestUrl();
    if (url.isEmpty() || !network) {
        answerLater(network, done);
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
        answerLater(network, done);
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
                done(outcome.info);
        });
    deadline->start(timeoutMs);
}

int UpdateService::compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    const auto piece = [](const QStringList &pieces, qsizetype i) -> qint64 {
        if (i >= pieces.size())
            return 0;
        bool ok = false;
        const int number = pieces.at(i).toInt(&ok);
        return ok ? number : 0;
    };
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 difference = piece(left, i) - piece(right, i);
        if (difference != 0)
            return int(std::clamp<qint64>(difference, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max()));
    }
    return 0;
}

bool UpdateService::offersUpdate(const UpdateInfo &info, int runningBuild,
                                 const QString &runningVersion)
{
    if (info.versionName.isEmpty() || !isPackageAddress(info.url))
        return false;
    // Build numbers, when both sides have one, decide alone.
    if (info.versionCode > 0 && runningBuild > 0)
        return info.versionCode > runningBuild;
    return compareVersions(info.versionName, runningVersion) > 0;
}

bool UpdateService::isPackageAddress(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == u"https" || scheme == u"http") &&
           !parsed.host().isEmpty();
}

void UpdateService::reportToTelemetry(const QString &error, const QString &stackTrace,
                                      const OrderedMap &data)
{
    if (SentryService *sentry = SentryService::instance())
        sentry->trackError(error, stackTrace, QStringLiteral("check_update_failed"), data);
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

void UpdateService::downloadApk(QNetworkAccessManager *network, const UpdateInfo &info,
                                const QString &destination, ProgressCallback onProgress,
                                DownloadCallback done, int stallLimitMs)
{
    const auto failLater = [network, done](const QString &error) {
        QObject *context = network ? static_cast<QObject *>(network) : QCoreApplication::instance();
        if (done && context)
            QTimer::singleShot(0, context, [done, error] { done({}, error); });
    };
    if (!network) {
        failLater(QStringLiteral("download failed: no network"));
        return;
    }
    // Only web addresses: the check refuses others, and so does the download.
    if (!isPackageAddress(info.url)) {
        failLater(QStringLiteral("download failed: not a web address: %1").arg(info.url));
        return;
    }
    if (destination.isEmpty()) {
        failLater(QStringLiteral("download failed: no documents folder"));
        return;
    }
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QDir().mkpath(folder)) {
        failLater(QStringLiteral("download failed: cannot create %1").arg(folder));
        return;
    }
    // Written beside the destination and renamed over it on commit().
    auto file = std::make_shared<QSaveFile>(destination);
    file->setDirectWriteFallback(false);
    if (!file->open(QIODevice::WriteOnly)) {
        failLater(QStringLiteral("download failed: %1").arg(file->errorString()));
        return;
    }

    QNetworkReply *reply = network->get(QNetworkRequest(QUrl(info.url, QUrl::StrictMode)));
    auto *stall = new QTimer(reply);
    stall->setSingleShot(true);
    stall->setInterval(stallLimitMs);
    struct Progress {
        qint64 received = 0;
        qint64 total = 0;
        QString failure; // why we aborted, if we did
    };
    auto progress = std::make_shared<Progress>();
    const auto abortWith = [reply, progress](const QString &why) {
        if (progress->failure.isEmpty())
            progress->failure = why;
        reply->abort();
    };

    QObject::connect(stall, &QTimer::timeout, reply, [abortWith, stallLimitMs] {
        abortWith(QStringLiteral("download stalled: no data for %1 ms").arg(stallLimitMs));
    });
    // Writes what has arrived, unless the download has been given up.
    const auto take = [reply, file, progress, abortWith, onProgress, stall] {
        const QByteArray piece = reply->readAll();
        if (!progress->failure.isEmpty() || piece.isEmpty())
            return;
        stall->start();
        // An error page is read to its end and dropped (aborting it would raise a second error).
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() != 200)
            return;
        progress->total =
            std::max<qint64>(0, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        if (file->write(piece) != piece.size()) {
            abortWith(QStringLiteral("download failed: %1").arg(file->errorString()));
            return;
        }
        progress->received += piece.size();
        if (onProgress)
            onProgress(progress->received, progress->total);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [reply, file, progress, stall, take, done, destination] {
            stall->stop();
            reply->deleteLater();
            if (reply->error() == QNetworkReply::NoError)
                take(); // anything still buffered
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            QString error = progress->failure;
            if (error.isEmpty() && status.isValid() && status.toInt() != 200)
                error = QStringLiteral("download failed: %1").arg(status.toInt());
            if (error.isEmpty() && reply->error() != QNetworkReply::NoError)
                error = QStringLiteral("download failed: %1").arg(reply->errorString());
            if (error.isEmpty() && !status.isValid())
                error = QStringLiteral("download failed: no HTTP status");
            if (error.isEmpty() && progress->total > 0 && progress->received != progress->total)
                error = QStringLiteral("download failed: %1 of %2 bytes")
                            .arg(progress->received)
                            .arg(progress->total);
            if (error.isEmpty() && !file->commit())
                error = QStringLiteral("download failed: %1").arg(file->errorString());
            if (!error.isEmpty() && file->isOpen()) {
                // A cancelled commit removes the temporary file at once.
                file->cancelWriting();
                file->commit();
            }
            if (done) {
                if (error.isEmpty())
                    done(destination, {});
                else
                    done({}, error);
            }
        });
    stall->start();
}

void UpdateService::installApk(UrlOpener *opener, const QString &path, const UpdateInfo &info,
                               QObject *context, std::function<void(bool)> done)
{
    Q_UNUSED(path); // the desktop opens the package address, not the file
    if (!opener || !isPackageAddress(info.url)) {
        QMetaObject::invokeMethod(
            context, [done] { done(false); }, Qt::QueuedConnection); // never inside the call
        return;
    }
    opener->openUrl(QUrl(info.url, QUrl::StrictMode), context, std::move(done));
}
