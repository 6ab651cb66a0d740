/*
 * Turns one day's recorded stretches into what a screen shows: strip segments, list lines, a
 * totals line and a note. A new editor, app or date ends in refresh(), which rebuilds all of these
 * from the DayEditor and emits changed(). The editor's and the app's own change signals lead there
 * too, but only when they concern the date on show. The getters return what refresh() stored or
 * work out their text when asked.
 */
#include "features/day/DayViewModel.h"

#include "core/DurationFormat.h"
#include "core/Money.h"
#include "core/MoneyFormat.h"
#include "i18n/TextTable.h"
#include "session/WorkStatus.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <chrono>

namespace {
// A double, so dividing a millisecond count by it keeps the fraction of the day.
constexpr double kDayMs = 24.0 * 3600 * 1000;
} // namespace

DayViewModel::DayViewModel(QObject *parent) : ScreenViewModel(parent) {}

void DayViewModel::setEditor(DayEditor *editor)
{
    if (m_editor == editor)
        return;
    // The old editor must be cut off first, or its edits would go on refreshing this model. The
    // pointer is a QPointer, so an editor already destroyed reads as null and is skipped.
    if (m_editor)
        disconnect(m_editor, nullptr, this, nullptr);
    m_editor = editor;
    if (m_editor)
        connect(m_editor, &DayEditor::dayChanged, this, [this](const QDate &day) {
            if (day == m_date)
                refresh();
        });
    emit depsChanged();
    // Runs for a null editor as well, which empties the lists.
    refresh();
}

void DayViewModel::setApp(AppProvider *app)
{
    if (m_app == app)
        return;
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (m_app)
        connect(m_app, &AppProvider::changed, this, &DayViewModel::onEngineChanged);
    emit depsChanged();
    refresh();
}

void DayViewModel::setDate(const QString &date)
{
    // Text that is not an ISO date gives an invalid QDate, and refresh() shows that as an empty
    // day.
    const QDate day = QDate::fromString(date, Qt::ISODate);
    if (day == m_date)
        return;
    m_date = day;
    emit dateChanged();
    refresh();
}

void DayViewModel::onEngineChanged()
{
    // Today's running stretch grows with the session; other days do not change by themselves.
    if (m_app && m_date == m_app->currentSessionDate())
        refresh();
}

QString DayViewModel::title() const
{
    if (!m_date.isValid())
        return {};
    const bool zh = locale() && locale()->isZh();
    // The region is fixed for each language, so the date follows the app's language and not the
    // system's. With no locale set it is written in English.
    return QLocale(zh ? QLocale::Chinese : QLocale::English,
                   zh ? QLocale::China : QLocale::UnitedStates)
        .toString(m_date, QLocale::LongFormat);
}

bool DayViewModel::canEdit() const
{
    // The app is tested first, so without one the answer is false and nothing is dereferenced.
    return m_app && m_app->isLoaded() && !m_app->isReadOnly() && !m_app->loadFailure().failed();
}

QString DayViewModel::clockText(qint64 ms, int offset)
{
    // The offset is in seconds east of UTC: ms 0 with offset 3600 reads "01:00". Using it instead
    // of the local zone keeps the reading the same after the computer changes zone.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset)
        .toString(QStringLiteral("HH:mm"));
}

QString DayViewModel::lengthText(qint64 seconds) const
{
    return DurationFormat::remainText(std::chrono::seconds(seconds),
                                      text(QStringLiteral("hoursUnit")),
                                      text(QStringLiteral("minutesUnit")));
}

QString DayViewModel::moneyText(qint64 units) const
{
    // Privacy mode keeps the currency symbol and hides the amount. Rows and totals both come
    // through here, so neither shows a figure.
    if (m_settings && m_settings->privacyMode())
        return moneyFormat().symbol() + MoneyFormat::hidden();
    return moneyFormat().money(Money::fromUnits(units));
}

QVariantList DayViewModel::hourMarks() const
{
    QVariantList marks;
    // Gives five marks, both ends included: hour 6 sits at 0.25 as "06:00", hour 24 at 1.0 as
    // "24:00".
    for (int hour = 0; hour <= 24; hour += 6)
        marks.append(QVariantMap{
            {QStringLiteral("x"), hour / 24.0},
            {QStringLiteral("text"), QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'))}});
    return marks;
}

void DayViewModel::refresh()
{
    // Emptied before the early return, so that losing the editor or the date publishes an empty
    // day and not the previous one.
    m_segments.clear();
    m_rows.clear();
    m_totals.clear();
    m_note.clear();
    m_stripName.clear();
    if (!m_editor || !m_date.isValid()) {
        emit changed();
        return;
    }
    const QList<DayInterval> stretches = m_editor->stretches(m_date);
    const DayRecord totals = m_editor->totals(m_date);
    const qint64 dayStart = QDateTime(m_date, QTime(0, 0)).toMSecsSinceEpoch();
    qint64 work = 0;
    qint64 fish = 0;
    QStringList spoken;
    for (const DayInterval &s : stretches) {
        // Any kind other than "working" is counted and coloured as slacking.
        const bool working = s.kind == u"working";
        (working ? work : fish) += s.seconds;
        const bool running = m_editor->isRunning(s);
        const WorkStatus status = working ? WorkStatus::working : WorkStatus::slacking;
        // Positions count from local midnight. A start at 09:00 is 32,400,000 ms in, so 0.375; an
        // end at 12:00 is 0.5, giving a width of 0.125. A stretch running past midnight is cut at
        // 1.0.
        const double from = std::clamp((s.startMs - dayStart) / kDayMs, 0.0, 1.0);
        const double to = std::clamp((s.endMs - dayStart) / kDayMs, 0.0, 1.0);
        m_segments.append(QVariantMap{{QStringLiteral("x"), from},
                                      {QStringLiteral("width"), std::max(0.0, to - from)},
                                      {QStringLiteral("status"), QVariant::fromValue(status)}});
        QString line = text(QStringLiteral("stretchRow"));
        line = TextTable::fillAll(line, QStringLiteral("{start}"),
                                  clockText(s.startMs, s.startOffset));
        // A running stretch shows a word in place of its end, since that moment keeps moving.
        line = TextTable::fillAll(line, QStringLiteral("{end}"),
                                  running ? text(QStringLiteral("stretchNow"))
                                          : clockText(s.endMs, s.endOffset));
        line = TextTable::fillAll(
            line, QStringLiteral("{kind}"),
            text(working ? QStringLiteral("kindWork") : QStringLiteral("kindSlacking")));
        line = TextTable::fillAll(line, QStringLiteral("{length}"), lengthText(s.seconds));
        line = TextTable::fillAll(line, QStringLiteral("{money}"), moneyText(s.money));
        if (s.edited)
            line += QStringLiteral(" · ") + text(QStringLiteral("stretchEdited"));
        spoken << line;
        m_rows.append(QVariantMap{{QStringLiteral("id"), s.id},
                                  {QStringLiteral("text"), line},
                                  {QStringLiteral("status"), QVariant::fromValue(status)},
                                  {QStringLiteral("running"), running},
                                  {QStringLiteral("edited"), s.edited}});
    }
    QString line = text(QStringLiteral("dayTotals"));
    line = TextTable::fillAll(line, QStringLiteral("{work}"), lengthText(totals.workDuration));
    line = TextTable::fillAll(line, QStringLiteral("{fish}"), lengthText(totals.fishDuration));
    line = TextTable::fillAll(line, QStringLiteral("{money}"),
                              moneyText(Money::toUnits(totals.earned)));
    m_totals = line;
    // A day (or the part of it) recorded before stretches were kept has totals without times.
    const qint64 untimed = totals.workDuration + totals.fishDuration - work - fish;
    // An empty list gets its own note whatever the totals say. Otherwise totals of 8 h work and 1
    // h slacking against stretches of 6 h and 1 h leave 2 h to report; zero or less leaves the
    // note empty.
    if (stretches.isEmpty())
        m_note = text(QStringLiteral("dayNoTimes"));
    else if (untimed > 0)
        m_note = TextTable::fillAll(text(QStringLiteral("dayUntimed")), QStringLiteral("{length}"),
                                    lengthText(untimed));
    // The strip read aloud: its stretches in turn.
    m_stripName = spoken.isEmpty() ? m_note : spoken.join(QStringLiteral("; "));
    // Sent once, after every field is set, because the properties share this signal and are read
    // again together.
    emit changed();
}

void DayViewModel::back()
{
    if (m_navigator)
        m_navigator->pop();
}
