/*
 * Runs one share as a chain of steps: start defers the capture, capture renders and encodes the
 * card and hands the PNG to the share sheet, and the sheet's answer comes back through shared. A
 * step that cannot go on leaves through fail or, when the screen has closed, through end. Apart
 * from the text table, the objects it works with are guarded pointers tested before use, since
 * they can go away while the run waits.
 */
#include "features/sharecard/CardSharing.h"

#include "achievements/AchievementTracker.h"
#include "core/Logging.h"
#include "features/sharecard/BattleCardPainter.h"
#include "i18n/TextTable.h"
#include "telemetry/AnalyticsService.h"
#include "telemetry/SentryService.h"
#include "ui/shell/SnackBar.h"

#include <QDir>
#include <QTimer>

CardSharing::CardSharing(const Deps &deps, QObject *parent) : QObject(parent), m_deps(deps) {}

QString CardSharing::text(const QString &key) const
{
    return m_deps.texts ? m_deps.texts->text(key) : TextTable::english().text(key);
}

void CardSharing::start()
{
    if (m_deps.sentry)
        m_span = m_deps.sentry->startSpan();
    QTimer::singleShot(0, this, &CardSharing::capture);
}

void CardSharing::capture()
{
    if (!m_deps.card) {
        // A closed screen took its card with it: the run just stops, as it would after
        // encoding; otherwise there is no card to capture.
        if (m_shown)
            fail(QStringLiteral("the card is not on screen"));
        else
            end();
        return;
    }
    const QImage image = m_deps.card->renderImage(kPixelRatio);
    if (image.isNull()) {
        fail(QStringLiteral("the card has no size yet"));
        return;
    }
    const QByteArray png = BattleCardPainter::encodePng(image);
    if (png.isEmpty()) {
        fail(QStringLiteral("the PNG encoder gave no data"));
        return;
    }
    if (m_deps.sentry)
        m_deps.sentry->finishSpan(m_span);
    // The span covers the capture alone, so it is already finished when a run without its screen
    // stops here; no share is tracked, since none was offered.
    if (!m_shown) {
        end();
        return;
    }
    if (!m_deps.sheet) {
        fail(QStringLiteral("no share sheet"));
        return;
    }
    // The sheet may answer after the run is gone; the guarded pointer then drops the answer.
    const QPointer<CardSharing> self(this);
    m_deps.sheet->share({png, QStringLiteral("image/png"), QStringLiteral("quillo-card")},
                        text(QStringLiteral("shareCardTitle")),
                        [self](const ShareSheet::Result &result) {
                            if (self)
                                self->shared(result);
                        });
}

void CardSharing::shared(const ShareSheet::Result &result)
{
    if (!result.ok) {
        fail(result.error);
        return;
    }
    if (!result.savedPath.isEmpty())
        show(TextTable::fillAll(text(QStringLiteral("shareCardSaved")), QStringLiteral("{path}"),
                                QDir::toNativeSeparators(result.savedPath)));
    track(true);
    // The app's own tracker: every screen sees the unlock at once; it raises the alert.
    if (m_deps.achievements)
        m_deps.achievements->recordShared(m_deps.texts);
    end();
}

// Calls end itself, so a caller must return straight after it. Without a screen the message is
// left out, but the telemetry still goes out.
void CardSharing::fail(const QString &error)
{
    qCWarning(lcUi).noquote() << "Share failed:" << error;
    // A span already finished as a success is finished again, now as a failure.
    if (m_deps.sentry)
        m_deps.sentry->finishSpan(m_span, false);
    track(false);
    if (m_deps.sentry)
        m_deps.sentry->trackError(error, QString(), QStringLiteral("share_card_failed"));
    show(text(QStringLiteral("shareFailed")));
    end();
}

void CardSharing::track(bool ok)
{
    if (m_deps.analytics)
        m_deps.analytics->track(QStringLiteral("share_card"),
                                OrderedMap{{QStringLiteral("ok"), ok}});
}

void CardSharing::show(const QString &message)
{
    if (m_shown && m_deps.snackBar)
        m_deps.snackBar->show(message);
}

// A second call does nothing, so finished is emitted once. The deletion is deferred because the
// step that called this is still running on the object.
void CardSharing::end()
{
    if (m_ended)
        return;
    m_ended = true;
    emit finished();
    deleteLater();
}
