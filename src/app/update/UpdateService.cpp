#include "update/UpdateService.h"

#include "core/Logging.h"
#include "telemetry/SentryService.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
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
