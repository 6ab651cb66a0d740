/*
 * Runs the update dialogs as a state machine: check() asks the server, answered() leads to an
 * offer or a message, updateNow() downloads, and downloaded() hands the package over or fails.
 * Each step first tests that the state is the one it belongs to, so a repeated click or a late
 * answer has no effect. The dialog texts are announced by stateChanged alone, so offer, table and
 * error text must be set before the state. Progress has its own signal and is throttled by a
 * timer.
 */
#include "features/update/UpdatePrompt.h"

#include "core/PercentFormat.h"
#include "i18n/TextTable.h"
#include "platform/AppPackageInfo.h"
#include "platform/UrlOpener.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/SnackBar.h"
#include "update/UpdateService.h"

#include <QNetworkAccessManager>
#include <QPointer>

#include <algorithm>
#include <utility>

UpdatePrompt::UpdatePrompt(QObject *parent)
    : ScreenViewModel(parent), m_stallLimitMs(UpdateService::defaultStallLimitMs)
{
    // The package's own values are only defaults; both are writable properties and can be replaced
    // before check() reads them.
    const AppPackageInfo package = AppPackageInfo::current();
    m_runningVersion = package.version;
    m_runningBuild = package.buildNumber;
    m_progressTimer.setSingleShot(true);
    m_progressTimer.setInterval(progressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &UpdatePrompt::flushProgress);
}

// The network manager is a child: destroying it drops every answer still on its way, and a
// download under way is stopped and leaves nothing behind.
UpdatePrompt::~UpdatePrompt()
{
    if (m_download)
        m_download->cancel();
}

QString UpdatePrompt::shownText(const QString &key) const
{
    // Uses the table kept when the dialog opened, so a language change does not mix two languages
    // in one dialog. Before the first check the current table serves. Only the address is kept, so
    // the table must outlive the dialog.
    return (m_table ? *m_table : textTable()).text(key);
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
    // A transfer can report more than was announced: 120 of 100 bytes gives 1.2 and shows as a
    // full bar.
    progress = std::clamp(progress, 0.0, 1.0);
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

QString UpdatePrompt::checkingText() const
{
    return shownText(QStringLiteral("checkingForUpdate"));
}

QString UpdatePrompt::offerTitle() const
{
    return shownText(QStringLiteral("newVersionFound")) + QStringLiteral(" v") +
           m_offer.versionName;
}

QString UpdatePrompt::whatsNewTitle() const
{
    return m_offer.updateDesc.isEmpty() ? QString() : shownText(QStringLiteral("whatsNew"));
}

QString UpdatePrompt::sizeLine() const
{
    if (m_offer.fileSize <= 0)
        return {};
    return shownText(QStringLiteral("version")) + QStringLiteral(": ") + m_offer.versionName +
           QStringLiteral("    ") + shownText(QStringLiteral("fileSize")) + QStringLiteral(": ") +
           megabytes(m_offer.fileSize) + QStringLiteral(" MB");
}

QString UpdatePrompt::megabytes(qint64 bytes)
{
    // A megabyte is 1024 * 1024 bytes here: 1572864 bytes give "1.5", and 40000 bytes give "0.0".
    return QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 1);
}

QString UpdatePrompt::laterText() const
{
    return shownText(QStringLiteral("later"));
}

QString UpdatePrompt::updateNowText() const
{
    return shownText(QStringLiteral("updateNowButton"));
}

QString UpdatePrompt::downloadTitle() const
{
    return shownText(QStringLiteral("downloadingUpdate"));
}

QString UpdatePrompt::okText() const
{
    return shownText(QStringLiteral("ok"));
}

QString UpdatePrompt::cancelText() const
{
    return shownText(QStringLiteral("cancel"));
}

QString UpdatePrompt::percentText() const
{
    return PercentFormat::text(PercentFormat::ofFraction(m_progress));
}

void UpdatePrompt::check()
{
    if (m_state != Idle)
        return; // a dialog of the flow is already up
    m_analytics->track(QStringLiteral("check_update"));
    // Table and offer are renewed before the state changes, as the dialog reads its texts on that
    // signal; the offer of an earlier check is gone from here on.
    m_table = &textTable();
    m_offer = {};
    setState(Checking);

    // Without a version to compare, there is nothing to ask.
    if (m_runningVersion.trimmed().isEmpty()) {
        setState(Idle);
        m_snackBar->show(shownText(QStringLiteral("updateCheckFailed")));
        return;
    }
    bool ok = false;
    // Spaces around the number are allowed: " 42 " gives 42, while "4a" is no number and is sent
    // as 0.
    const int build = m_runningBuild.trimmed().toInt(&ok);
    // The answer may come after this object is gone; the guarded pointer is null then and the
    // answer is dropped.
    QPointer<UpdatePrompt> self(this);
    UpdateService::checkForUpdate(
        network(), ok ? build : 0, m_runningVersion,
        [self](std::optional<UpdateInfo> info, bool failed) {
            if (self)
                self->answered(info, failed);
        },
        UpdateService::reporterFor(m_sentry));
}

void UpdatePrompt::answered(const std::optional<UpdateInfo> &info, bool failed)
{
    if (m_state != Checking)
        return;
    // Only a manifest that was read and offers nothing newer means "up to date".
    if (failed) {
        setState(Idle);
        m_snackBar->show(shownText(QStringLiteral("updateCheckFailed")));
        return;
    }
    if (!info) {
        setState(Idle);
        m_snackBar->show(shownText(QStringLiteral("noUpdateAvailable")), noUpdateMs);
        return;
    }
    // The offer comes first: title, description and size line are read again when the state
    // changes.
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
    // The download dialog takes the table current now, so a language chosen while the offer stood
    // applies from here.
    m_table = &textTable();
    m_errorText.clear();
    // Everything left from an earlier download is cleared before the dialog opens, so a retry
    // after a failure at 80% starts at 0% and without the old error.
    m_progress = 0.0;
    m_pendingProgress.reset();
    m_progressTimer.stop();
    emit progressChanged();
    setState(Downloading);

    const QString folder =
        m_documentsDir.isEmpty() ? UpdateService::documentsDir() : m_documentsDir;
    QPointer<UpdatePrompt> self(this);
    // The guarded pointer turns null by itself if the download object is deleted, which is why
    // cancel() and the destructor test it first.
    m_download = UpdateService::downloadApk(
        network(), m_offer, UpdateService::packagePath(folder),
        [self](qint64 received, qint64 total) {
            if (self)
                self->received(received, total);
        },
        [self](const QString &path, const QString &error) {
            if (self)
                self->downloaded(path, error);
        },
        m_stallLimitMs);
}

void UpdatePrompt::received(qint64 received, qint64 total)
{
    // Without an announced length the bar stays where it is.
    if (total <= 0 || m_state != Downloading)
        return;
    // With pieces of 1%, 3% and 5% at 0, 30 and 60 ms, the bar shows 1% at once, 3% is replaced by
    // 5%, and 5% shows when the 100 ms are over.
    const double fraction = double(received) / double(total);
    // The first piece shows at once; later ones wait for the bar's next turn, the newest wins.
    if (m_progressTimer.isActive()) {
        m_pendingProgress = fraction;
        return;
    }
    setProgress(fraction);
    m_progressTimer.start();
}

void UpdatePrompt::flushProgress()
{
    // Nothing came during the last interval, so the timer stays off and the next piece shows at
    // once.
    if (!m_pendingProgress)
        return;
    const double fraction = *m_pendingProgress;
    m_pendingProgress.reset();
    if (m_state != Downloading)
        return;
    setProgress(fraction);
    // Starts a new interval after each shown step; without it the next piece would follow
    // immediately and break the pace.
    m_progressTimer.start();
}

void UpdatePrompt::cancel()
{
    if (m_state != Downloading)
        return;
    if (m_download)
        m_download->cancel();
    m_download = nullptr;
    // The waiting step belongs to the stopped transfer, so it is dropped along with its timer.
    m_progressTimer.stop();
    m_pendingProgress.reset();
    setState(Idle);
}

void UpdatePrompt::downloaded(const QString &path, const QString &error)
{
    // A finish that arrives once the state has left Downloading, as after Cancel, must not open a
    // package or show an error.
    if (m_state != Downloading)
        return;
    m_download = nullptr;
    m_progressTimer.stop();
    // The last piece's share, which may still be waiting for its turn.
    if (m_pendingProgress)
        setProgress(*std::exchange(m_pendingProgress, std::nullopt));
    // The error only decides the outcome; its wording is not shown, the dialog gives the table's
    // general text instead.
    if (!error.isEmpty()) {
        fail(QStringLiteral("downloadFailed"));
        return;
    }
    // Set before the hand-over, because the answer below counts only in this state, even if it
    // comes during the call.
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
    // The text is fixed before the state changes, so the failed dialog finds it when it reads its
    // properties.
    m_errorText = shownText(key);
    setState(Failed);
}

void UpdatePrompt::acknowledge()
{
    // Returning to Idle lets check() start again; while the error is up, it is refused.
    if (m_state == Failed)
        setState(Idle);
}
