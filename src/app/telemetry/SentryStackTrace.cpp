/*
 * Parses a printed stack trace line by line, splitting each frame into a function and an optional
 * location, then reverses the list so that the outermost caller comes first.
 */
#include "telemetry/SentryStackTrace.h"

#include <QJsonObject>
#include <QList>
#include <QRegularExpression>

namespace {
// "#3   func (file:12:5)", "at func (file:12)", "func (file)" or a bare "func".
const QRegularExpression
    kFrameLine(QStringLiteral(R"(^(?:#\d+\s+)?(?:at\s+)?(.*?)\s*(?:\(([^()]*)\))?$)"));
// The path part is lazy, so trailing numbers go to line and column: "file:12:5" gives file, 12 and
// 5, while "file:12" has no column.
const QRegularExpression kLocation(QStringLiteral(R"(^(.*?)(?::(\d+))?(?::(\d+))?$)"));
} // namespace

QJsonArray SentryStackTrace::frames(const QString &text)
{
    QList<QJsonObject> innermostFirst;
    for (const QString &raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        QJsonObject frame;
        const QRegularExpressionMatch m = kFrameLine.match(line);
        QString function = m.captured(1);
        const QString location = m.captured(2).trimmed();
        if (!location.isEmpty()) {
            const QRegularExpressionMatch loc = kLocation.match(location);
            frame.insert(QStringLiteral("filename"), loc.captured(1));
            if (loc.hasCaptured(2))
                frame.insert(QStringLiteral("lineno"), loc.captured(2).toInt());
            if (loc.hasCaptured(3))
                frame.insert(QStringLiteral("colno"), loc.captured(3).toInt());
        }
        // Nothing stands before the bracket in a line such as "(file:12)", so the whole line
        // becomes the name and no frame has an empty function.
        if (function.isEmpty())
            function = line;
        frame.insert(QStringLiteral("function"), function);
        innermostFirst.append(frame);
    }
    QJsonArray out;
    for (auto it = innermostFirst.crbegin(); it != innermostFirst.crend(); ++it)
        out.append(*it);
    return out;
}
