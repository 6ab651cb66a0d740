/*
 * Keeps the form for one stretch and turns it into calls on the DayEditor. The date has to be set
 * first, because edit() looks the id up among that day's stretches and instant() builds its times
 * on that day. Then edit() or addNew() loads the fields, the setters take the user's changes, and
 * save() or removeStretch() submits them. The editor's outcome goes through refused(), which puts
 * a reason beside a field; if nothing was refused, announce() offers Undo.
 */
#include "features/day/StretchEditModel.h"

#include "features/day/DayViewModel.h"
#include "i18n/TextTable.h"

#include <QDateTime>
#include <QRegularExpression>

StretchEditModel::StretchEditModel(QObject *parent) : ScreenViewModel(parent) {}

void StretchEditModel::setDate(const QString &date)
{
    const QDate day = QDate::fromString(date, Qt::ISODate);
    if (day == m_day)
        return;
    // Only the day changes here; the fields keep what edit() or addNew() put in them.
    m_day = day;
    emit formChanged();
}

void StretchEditModel::setStartText(const QString &text)
{
    if (text == m_startText)
        return;
    m_startText = text;
    // Typing clears this field's message only; the other field keeps its own until it changes too
    // or the form is saved again.
    m_startError.clear();
    emit formChanged();
}

void StretchEditModel::setEndText(const QString &text)
{
    if (text == m_endText)
        return;
    m_endText = text;
    m_endError.clear();
    emit formChanged();
}

void StretchEditModel::setNextDay(bool on)
{
    if (on == m_nextDay)
        return;
    m_nextDay = on;
    // The next-day switch moves the end, so it is the end's message that no longer applies.
    m_endError.clear();
    emit formChanged();
}

void StretchEditModel::setWorking(bool on)
{
    if (on == m_working)
        return;
    m_working = on;
    emit formChanged();
}

QString StretchEditModel::title() const
{
    return text(adding() ? QStringLiteral("stretchAdd") : QStringLiteral("stretchEditTitle"));
}

QString StretchEditModel::endLabel() const
{
    // Changing the running stretch's end clocks out there.
    return text(m_running ? QStringLiteral("stretchEndRunning") : QStringLiteral("stretchEnd"));
}

std::optional<QTime> StretchEditModel::readTime(const QString &text, bool endOfDay)
{
    // The colon is optional and the last two digits are always the minutes, so "930" and "0930"
    // both read as 9:30, while "9:5" does not match.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):?(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    // QTime cannot hold 24:00, so the day's last millisecond stands for it. Typed times have whole
    // minutes, so none can be mistaken for this value.
    if (endOfDay && hour == 24 && minute == 0)
        return QTime(23, 59, 59, 999); // read as midnight by instant()
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return QTime(hour, minute);
}

qint64 StretchEditModel::instant(const QTime &time, bool nextDay) const
{
    // This end is already the next day's 00:00, so the switch is ignored and cannot add a second
    // day.
    if (time == QTime(23, 59, 59, 999))
        return QDateTime(m_day.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    return QDateTime(nextDay ? m_day.addDays(1) : m_day, time).toMSecsSinceEpoch();
}

void StretchEditModel::clearErrors()
{
    m_startError.clear();
    m_endError.clear();
}

void StretchEditModel::edit(qint64 id)
{
    clearErrors();
    m_id = id;
    m_running = false;
    m_nextDay = false;
    if (m_editor) {
        for (const DayInterval &s : m_editor->stretches(m_day)) {
            if (s.id != id)
                continue;
            m_running = m_editor->isRunning(s);
            m_working = s.kind == u"working";
            m_startText = DayViewModel::clockText(s.startMs, s.startOffset);
            m_endText = DayViewModel::clockText(s.endMs, s.endOffset);
            m_nextDay =
                QDateTime::fromMSecsSinceEpoch(s.endMs).date() > m_day && m_endText != u"00:00";
        }
    }
    // Kept as text so that save() can tell whether the user touched a field; the fields show no
    // seconds, so comparing instants would see a change where there was none.
    m_initialStart = m_startText;
    m_initialEnd = m_endText;
    emit formChanged();
}

void StretchEditModel::addNew()
{
    clearErrors();
    // Id 0 together with a stretch that is not running is what adding() tests, and save() picks
    // its branch by that.
    m_id = 0;
    m_running = false;
    m_nextDay = false;
    m_working = true;
    m_startText.clear();
    m_endText.clear();
    m_initialStart.clear();
    m_initialEnd.clear();
    emit formChanged();
}

bool StretchEditModel::refused(const DayEditor::Outcome &outcome)
{
    using Refusal = DayEditor::Refusal;
    QString reason;
    // The editor says which field is at fault, except for a start in the future, which is put
    // beside the start in any case.
    bool atStart = outcome.atStart;
    switch (outcome.refusal) {
    case Refusal::None:
        return false;
    case Refusal::EndsBeforeStart:
        reason = text(QStringLiteral("stretchEndsBeforeStart"));
        break;
    case Refusal::EndsInFuture:
        reason = text(QStringLiteral("stretchEndsInFuture"));
        break;
    case Refusal::StartsInFuture:
        reason = text(QStringLiteral("stretchStartsInFuture"));
        atStart = true;
        break;
    // Names the times of the stretch in the way, so the user can see what to avoid; if that one is
    // running, a word replaces its end.
    case Refusal::Overlaps:
        reason = TextTable::fillAll(
            TextTable::fillAll(
                text(QStringLiteral("stretchOverlaps")), QStringLiteral("{start}"),
                DayViewModel::clockText(outcome.other.startMs, outcome.other.startOffset)),
            QStringLiteral("{end}"),
            m_editor && m_editor->isRunning(outcome.other)
                ? text(QStringLiteral("stretchNow"))
                : DayViewModel::clockText(outcome.other.endMs, outcome.other.endOffset));
        break;
    // These three are not about a typed time, so they share one general message.
    case Refusal::NotFound:
    case Refusal::ReadOnly:
    case Refusal::Failed:
        reason = text(QStringLiteral("stretchFailed"));
        break;
    }
    (atStart ? m_startError : m_endError) = reason;
    emit formChanged();
    return true;
}

void StretchEditModel::announce(const QString &key)
{
    if (!m_snackBar || !m_editor)
        return;
    // The action holds its own guarded pointer to the editor and not this form, so Undo still
    // works once the form is gone and does nothing if the editor is gone.
    QPointer<DayEditor> editor = m_editor;
    m_snackBar->showWithAction(text(key), text(QStringLiteral("undo")), [editor] {
        if (editor)
            editor->undo();
    });
}

bool StretchEditModel::save()
{
    clearErrors();
    if (!m_editor)
        return false;
    const std::optional<QTime> start = readTime(m_startText);
    const bool endChanged = m_endText != m_initialEnd;
    // The end of a running stretch need not be readable while untouched. Midnight is only a filler
    // to pass the check below; it is not used, as endRunningAt() is called only when the end
    // changed.
    const std::optional<QTime> end =
        m_running && !endChanged ? QTime(0, 0) : readTime(m_endText, true);
    if (!start)
        m_startError = text(QStringLiteral("stretchTimeInvalid"));
    if (!end)
        m_endError = text(QStringLiteral("stretchTimeInvalid"));
    // Both fields are read before returning, so two bad times show two messages at once.
    if (!start || !end) {
        emit formChanged();
        return false;
    }
    const QString kind = m_working ? QStringLiteral("working") : QStringLiteral("slacking");
    const qint64 startMs = instant(*start, false);
    // The running branch relies on a fresh Outcome counting as done: with the start untouched, the
    // later steps must still run.
    DayEditor::Outcome outcome;
    QString done = QStringLiteral("stretchChanged");
    if (adding()) {
        outcome = m_editor->add(m_day, startMs, instant(*end, m_nextDay), kind);
        done = QStringLiteral("stretchAdded");
    } else if (m_running) {
        // The start shows minutes only: an untouched start keeps its seconds.
        if (m_startText != m_initialStart)
            outcome = m_editor->moveRunningStart(startMs);
        // Start, end and kind are applied in that order, each only if the one before was done, so
        // the first refusal is the one refused() reports.
        if (outcome.done() && endChanged)
            outcome = m_editor->endRunningAt(instant(*end, m_nextDay));
        if (outcome.done())
            outcome = m_editor->changeKind(m_id, kind);
    } else {
        outcome = m_editor->changeTimes(m_id, startMs, instant(*end, m_nextDay), kind);
    }
    if (refused(outcome))
        return false;
    announce(done);
    return true;
}

bool StretchEditModel::removeStretch()
{
    // A new stretch has nothing stored to remove; a running one passes this test.
    if (!m_editor || adding())
        return false;
    if (refused(m_editor->remove(m_id)))
        return false;
    announce(QStringLiteral("stretchDeleted"));
    return true;
}
