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

    // The longest address, in encoded bytes, that can be handed to another program. On Linux
    // it goes as one argument of a new process, and the kernel takes at most 131072 bytes
    // with the terminating NUL (MAX_ARG_STRLEN; measured: 131071 starts, 131072 fails with
    // E2BIG). On Windows the whole command line is limited to 32767 characters; the rest is
    // left for the mail program's own path and switches.
#ifdef Q_OS_WIN
    static constexpr qsizetype maxHandOverBytes = 32000;
#else
    static constexpr qsizetype maxHandOverBytes = 131071;
#endif

    [[nodiscard]] static QUrl build(const QString &address, const QString &subject,
                                    const QString &body);
    // One value as it stands in the address.
    [[nodiscard]] static QByteArray encode(const QString &value);

    // Characters as the user counts them (code points).
    [[nodiscard]] static qsizetype characterCount(const QString &text);
    // How many characters of body, from its start, fit into an address of at most maxBytes
    // encoded bytes (0 when not even the address without a body fits).
    [[nodiscard]] static qsizetype charactersThatFit(const QString &address, const QString &subject,
                                                     const QString &body, qsizetype maxBytes);
};
