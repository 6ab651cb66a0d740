#include "features/home/AwayViewModel.h"

#include "core/Logging.h"
#include "i18n/TextTable.h"

#include <exception>

AwayViewModel::AwayViewModel(QObject *parent) : QObject(parent) {}

void AwayViewModel::open()
{
    const auto t = [this](const char *key) {
        const QString k = QString::fromLatin1(key);
        return m_locale ? m_locale->text(k) : k;
    };
    const int minutes = m_app ? m_app->awayMinutes() : 0;
    const QDateTime since = m_app ? m_app->awaySince() : QDateTime();
    m_title = t("awayTitle");
    QString body =
        TextTable::fillAll(t("awayBody"), QStringLiteral("{minutes}"), QString::number(minutes));
    m_body =
        TextTable::fillAll(body, QStringLiteral("{time}"),
                           since.isValid() ? since.toString(QStringLiteral("HH:mm")) : QString());
    m_keepText = t("awayKeep");
    m_slackingText = t("awaySlacking");
    m_clockOutText = t("awayClockOut");
    emit opened();
}

void AwayViewModel::answer(Answer answer)
{
    if (!m_app)
        return;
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
