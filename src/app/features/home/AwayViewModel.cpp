/*
 * Words the question asked after an absence and passes the answer on to the app object. open()
 * reads the reason, times and length once and stores finished texts, so they stay still while the
 * dialog is up; answer() maps the button to the app's own answer. The app object must be set
 * before either call.
 */
#include "features/home/AwayViewModel.h"

#include "core/DurationFormat.h"
#include "core/Logging.h"
#include "i18n/TextTable.h"

#include <exception>

AwayViewModel::AwayViewModel(QObject *parent) : ScreenViewModel(parent) {}

void AwayViewModel::open()
{
    using Reason = AppProvider::AwayReason;
    const Reason reason = m_app->awayReason();
    const QDateTime since = m_app->awaySince();
    const QString time = since.isValid() ? since.toString(QStringLiteral("HH:mm")) : QString();
    // Minutes become milliseconds, 90 giving 5,400,000; the widening to 64 bits comes before the
    // multiplication so that a large count cannot overflow an int.
    const QString duration = DurationFormat::remainText(
        Duration(qint64(m_app->awayMinutes()) * 60'000), text(QStringLiteral("hoursUnit")),
        text(QStringLiteral("minutesUnit")));
    const auto fill = [](QString pattern, const QString &key, const QString &value) {
        return TextTable::fillAll(std::move(pattern), key, value);
    };
    m_slackingShown = reason != Reason::forgotten;
    m_slackingText = text(QStringLiteral("awaySlacking"));
    if (reason == Reason::forgotten) {
        // The day's last counted instant: midnight reads "24:00".
        const QDateTime until = m_app->awayUntil();
        // A time of 00:00 would read as the start of a day, whereas here it closes one.
        const QString untilText = until.isValid() && until.time() == QTime(0, 0)
                                      ? QStringLiteral("24:00")
                                      : until.toString(QStringLiteral("HH:mm"));
        m_title = text(QStringLiteral("forgottenTitle"));
        // "{end}" takes the start of the absence, the same time the clock-out button shows, while
        // the keep button shows its end. For an absence from 18:00 to midnight, clock-out reads
        // 18:00 and keep reads 24:00.
        m_body = fill(
            fill(text(QStringLiteral("forgottenBody")), QStringLiteral("{duration}"), duration),
            QStringLiteral("{end}"), time);
        m_keepText =
            fill(text(QStringLiteral("forgottenKeep")), QStringLiteral("{time}"), untilText);
        m_clockOutText =
            fill(text(QStringLiteral("forgottenClockOut")), QStringLiteral("{end}"), time);
    } else {
        // Closed and asleep have their own wording; every other reason left in this branch gets
        // the general title. The clock-out text below follows the same split, so a new reason
        // needs both.
        m_title = text(reason == Reason::closed   ? QStringLiteral("awayClosedTitle")
                       : reason == Reason::asleep ? QStringLiteral("awayAsleepTitle")
                                                  : QStringLiteral("awayTitle"));
        m_body =
            fill(fill(text(QStringLiteral("awayBody")), QStringLiteral("{duration}"), duration),
                 QStringLiteral("{time}"), time);
        m_keepText = text(QStringLiteral("awayKeep"));
        m_clockOutText = text(reason == Reason::closed   ? QStringLiteral("awayClosedClockOut")
                              : reason == Reason::asleep ? QStringLiteral("awayAsleepClockOut")
                                                         : QStringLiteral("awayClockOut"));
    }
    // Must come last: it is the notify signal of all the texts, and bindings read them as soon as
    // it fires.
    emit opened();
}

void AwayViewModel::answer(Answer answer)
{
    // Whatever is neither Slacking nor ClockOut counts as work, which covers a dialog that was
    // merely dismissed.
    const AppProvider::AwayAnswer chosen = answer == Slacking   ? AppProvider::AwayAnswer::slacking
                                           : answer == ClockOut ? AppProvider::AwayAnswer::clockOut
                                                                : AppProvider::AwayAnswer::work;
    // A failed answer shows nothing; it must not escape into the event loop.
    try {
        m_app->answerAway(chosen);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "answerAway failed:" << e.what();
    }
}
