#include "features/home/AwayViewModel.h"

#include "core/Logging.h"
#include "i18n/TextTable.h"

#include <exception>

AwayViewModel::AwayViewModel(QObject *parent) : ScreenViewModel(parent) {}

void AwayViewModel::open()
{
    const int minutes = m_app->awayMinutes();
    const QDateTime since = m_app->awaySince();
    m_title = text(QStringLiteral("awayTitle"));
    QString body = TextTable::fillAll(text(QStringLiteral("awayBody")), QStringLiteral("{minutes}"),
                                      QString::number(minutes));
    m_body =
        TextTable::fillAll(body, QStringLiteral("{time}"),
                           since.isValid() ? since.toString(QStringLiteral("HH:mm")) : QString());
    m_keepText = text(QStringLiteral("awayKeep"));
    m_slackingText = text(QStringLiteral("awaySlacking"));
    m_clockOutText = text(QStringLiteral("awayClockOut"));
    emit opened();
}

void AwayViewModel::answer(Answer answer)
{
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
