#include "features/update/UpdatePrompt.h"

#include "core/PercentFormat.h"
#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"
#include "platform/AppPackageInfo.h"
#include "platform/UrlOpener.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/SnackBar.h"
#include "update/UpdateService.h"

#include <QNetworkAccessManager>
#include <QPointer>

#include <algorithm>

UpdatePrompt::UpdatePrompt(QObject *parent)
    : QObject(parent), m_stallLimitMs(UpdateService::defaultStallLimitMs)
{
    const AppPackageInfo package = AppPackageInfo::current();
    m_runningVersion = package.version;
    m_runningBuild = package.buildNumber;
}

// The network manager is a child: destroying it drops every answer still on its way.
UpdatePrompt::~UpdatePrompt() = default;

const TextTable &UpdatePrompt::currentTable() const
{
    return m_locale ? m_locale->table() : TextTable::english();
}

QString UpdatePrompt::text(const QString &key) const
{
    return (m_table ? *m_table : currentTable()).text(key);
}

QNetworkAccessManager *UpdatePrompt::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

void UpdatePrompt::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void UpdatePrompt::setProgress(double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

QString UpdatePrompt::checkingText() const
{
    return text(QStringLiteral("checkingForUpdate"));
}

QString UpdatePrompt::offerTitle() const
{
    return text(QStringLiteral("newVersionFound")) + QStringLiteral(" v") + m_offer.versionName;
}

QString UpdatePrompt::whatsNewTitle() const
{
    return m_offer.updateDesc.isEmpty() ? QString() : text(QStringLiteral("whatsNew"));
}

QString UpdatePrompt::sizeLine() const
{
    if (m_offer.fileSize <= 0)
        return {};
    return text(QStringLiteral("version")) + QStringLiteral(": ") + m_offer.versionName +
           QStringLiteral("    ") + text(QStringLiteral("fileSize")) + QStringLiteral(": ") +
           megabytes(m_offer.fileSize) + QStringLiteral(" MB");
}

QString UpdatePrompt::megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 1);
}

QString UpdatePrompt::laterText() const
{
    return text(QStringLiteral("later"));
}

QString UpdatePrompt::updateNowText() const
{
    return text(QStringLiteral("updateNowButton"));
}

QString UpdatePrompt::downloadTitle() const
{
    return text(QStringLiteral("downloadingUpdate"));
}

QString UpdatePrompt::okText() const
{
    return text(QStringLiteral("ok"));
}

QString UpdatePrompt::percentText() const
{
    return PercentFormat::text(PercentFormat::ofFraction(m_progress));
}

void UpdatePrompt::check()
{
    if (m_state != Idle)
        return; // a dialog of the flow is already up
    if (m_analytics)
        m_analytics->track(QStringLiteral("check_update"));
    m_table = &currentTable();
    m_offer = {};
    setState(Checking);

    // Without a version to compare, there is nothing to ask.
    if (m_runningVersion.trimmed().isEmpty()) {
        setState(Idle);
        if (m_snackBar)
            m_snackBar->show(text(QStringLiteral("updateCheckFailed")));
        return;
    }
    bool ok = false;
    const int build = m_runningBuild.trimmed().toInt(&ok);
    QPointer<UpdatePrompt> self(this);
    UpdateService::checkForUpdate(network(), ok ? build : 0, m_runningVersion,
                                  [self](std::optional<UpdateInfo> info) {
                                      if (self)
                                          self->answered(info);
                                  });
}

void UpdatePrompt::answered(const std::optional<UpdateInfo> &info)
{
    if (m_state != Checking)
        return;
    if (!info) {
        setState(Idle);
        if (m_snackBar)
            m_snackBar->show(text(QStringLiteral("noUpdateAvailable")), noUpdateMs);
        return;
    }
    m_offer = *info;
    setState(Offering);
}

void UpdatePrompt::later()
{
    if (m_state == Offering)
        setState(Idle);
}

void UpdatePrompt::updateNow()
{
    if (m_state != Offering)
        return;
    m_table = &currentTable();
    m_errorText.clear();
    m_progress = 0.0;
    emit progressChanged();
    setState(Downloading);

    const QString folder =
        m_documentsDir.isEmpty() ? UpdateService::documentsDir() : m_documentsDir;
    QPointer<UpdatePrompt> self(this);
    UpdateService::downloadApk(
        network(), m_offer, UpdateService::packagePath(folder),
        [self](qint64 received, qint64 total) {
            // Without an announced length the bar stays where it is.
            if (self && total > 0 && self->m_state == Downloading)
                self->setProgress(double(received) / double(total));
        },
        [self](const QString &path, const QString &error) {
            if (self)
                self->downloaded(path, error);
        },
        m_stallLimitMs);
}

void UpdatePrompt::downloaded(const QString &path, const QString &error)
{
    if (m_state != Downloading)
        return;
    if (!error.isEmpty()) {
        fail(QStringLiteral("downloadFailed"));
        return;
    }
    setState(Installing);
    // A refused hand-over is a failure too: nothing was opened.
    UpdateService::installApk(m_urlOpener, path, m_offer, this, [this](bool opened) {
        if (m_state != Installing)
            return;
        if (opened)
            setState(Idle);
        else
            fail(QStringLiteral("updateFailed"));
    });
}

void UpdatePrompt::fail(const QString &key)
{
    m_errorText = text(key);
    setState(Failed);
}

void UpdatePrompt::acknowledge()
{
    if (m_state == Failed)
        setState(Idle);
}
