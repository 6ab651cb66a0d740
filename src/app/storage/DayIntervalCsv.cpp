/*
 * Builds CSV bytes for a day's stretches: document() starts with the header and appends line() for
 * each stretch, which formats its instants and money with instant() and money(). Text fields go
 * through DayRecordCsv::field(), so both exports quote alike. Nothing is stored between calls.
 */
#include "storage/DayIntervalCsv.h"

#include "storage/DayRecordCsv.h"

#include <QDateTime>

namespace {
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
} // namespace

QByteArray DayIntervalCsv::header()
{
    return QByteArrayLiteral("date,start,end,kind,seconds,money,edited") + kLineEnd;
}

// 1500 ms gives second 1, and -1 ms gives second -1, where plain integer division would give 0.
QByteArray DayIntervalCsv::instant(qint64 ms, int offsetSeconds)
{
    // Floored to the second, so that a stretch never seems to start later than it did.
    const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, offsetSeconds);
    QString text = at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // ISO 8601's offset always with its sign and minutes ("+00:00" rather than "Z").
    const int minutes = std::abs(offsetSeconds) / 60;
    // Sign and size are written apart: -12600 seconds becomes 210 minutes and then "-03:30",
    // without a second minus before the minutes.
    text += QStringLiteral("%1%2:%3")
                .arg(QLatin1Char(offsetSeconds < 0 ? '-' : '+'))
                .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return text.toLatin1();
}

QByteArray DayIntervalCsv::money(qint64 units)
{
    constexpr qint64 kScale = 100000;
    const bool negative = units < 0;
    // Negating in unsigned arithmetic also holds for the smallest qint64, whose positive
    // counterpart does not fit in qint64.
    const quint64 magnitude = negative ? 0 - quint64(units) : quint64(units);
    QByteArray out = negative ? QByteArrayLiteral("-") : QByteArray();
    out += QByteArray::number(magnitude / kScale);
    out += '.';
    // The padding keeps the decimal places: -12 units become "-0.00012", not "-0.12".
    out += QByteArray::number(magnitude % kScale).rightJustified(5, '0');
    return out;
}

QByteArray DayIntervalCsv::line(const DayInterval &stretch)
{
    QByteArray out = DayRecordCsv::field(stretch.date);
    out += ',';
    out += instant(stretch.startMs, stretch.startOffset);
    out += ',';
    out += instant(stretch.endMs, stretch.endOffset);
    out += ',';
    out +=
        stretch.kind == u"working" ? QByteArrayLiteral("work") : DayRecordCsv::field(stretch.kind);
    out += ',';
    out += QByteArray::number(stretch.seconds);
    out += ',';
    out += money(stretch.money);
    out += ',';
    out += stretch.edited ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    out += kLineEnd;
    return out;
}

QByteArray DayIntervalCsv::document(const QList<DayInterval> &stretches)
{
    QByteArray out = header();
    out.reserve(out.size() + stretches.size() * 96);
    for (const DayInterval &stretch : stretches)
        out += line(stretch);
    return out;
}
