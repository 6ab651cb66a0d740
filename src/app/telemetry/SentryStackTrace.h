#pragma once

#include <QJsonArray>
#include <QString>

// Turns a stack trace text (one frame a line, innermost first, as printed by most
// runtimes) into frames ordered caller to callee.
class SentryStackTrace {
public:
    // Frames as {"function", optional "filename", "lineno", "colno"}; empty for a blank text.
    [[nodiscard]] static QJsonArray frames(const QString &text);
};
