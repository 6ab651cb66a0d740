#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// A pre-filled mail as a mailto address (RFC 6068): the recipient, then "subject" and "body".
// Values are UTF-8 and percent-encoded with blanks as %20, never "+" (mail programs would
// show a "+"), and with every delimiter ("&", "=", "?", "%", "+", "#") encoded too. Line
// breaks become CRLF, as the RFC asks.
class MailtoLink {
public:
    MailtoLink() = delete;

    [[nodiscard]] static QUrl build(const QString &address, const QString &subject,
                                    const QString &body);
    // One value as it stands in the address.
    [[nodiscard]] static QByteArray encode(const QString &value);
};
