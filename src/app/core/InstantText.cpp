/*
 * Converts to local time and appends the offset from its sign and absolute value, so that -12600
 * s, 210 minutes, gives "-03:30".
 */
#include "core/InstantText.h"

#include <QDateTime>

#include <cstdlib>

namespace InstantText {

QString of(qint64 wallMs)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(wallMs);
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace InstantText
