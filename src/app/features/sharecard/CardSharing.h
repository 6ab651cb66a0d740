#pragma once

#include "features/sharecard/BattleCardItem.h"
#include "platform/ShareSheet.h"
#include "telemetry/SentrySpan.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class AchievementTracker;
class AnalyticsService;
class SentryService;
class SnackBar;
class TextTable;

// One run of the share action: capture the card at three times its size, encode it as PNG,
// hand it to the share sheet, then telemetry, the first-share achievement and a message.
// It outlives its screen: closed before the share sheet, the run stops after encoding;
// closed later, it completes its telemetry and achievement steps without a message. It
// deletes itself when done.
class CardSharing : public QObject {
    Q_OBJECT
public:
    static constexpr qreal kPixelRatio = 3.0;

    struct Deps {
        QPointer<BattleCardItem> card;
        QPointer<ShareSheet> sheet;
        QPointer<AnalyticsService> analytics;
        QPointer<SentryService> sentry; // none: telemetry is off
        QPointer<AchievementTracker> achievements;
        QPointer<SnackBar> snackBar;
        const TextTable *texts = nullptr; // read once, when the button was pressed
    };

    explicit CardSharing(const Deps &deps, QObject *parent = nullptr);

    // Starts the span; the capture follows once the event loop has turned, so the busy
    // button is drawn first.
    void start();
    // The screen was closed.
    void detach() { m_shown = false; }

signals:
    // The run is over, whatever its outcome; nothing of it follows.
    void finished();

private:
    void capture();
    void shared(const ShareSheet::Result &result);
    void fail(const QString &error);
    void track(bool ok);
    void show(const QString &message);
    void end();
    [[nodiscard]] QString text(const QString &key) const;

    Deps m_deps;
    std::optional<SentrySpan> m_span;
    bool m_shown = true;
    bool m_ended = false;
};
