/*
 * Builds the mailto address from values encoded one by one, and works out how much of a body fits
 * a byte limit. charactersThatFit() predicts the size encode() would produce without encoding the
 * body, so the two must change together.
 */
#include "features/feedback/MailtoLink.h"

QByteArray MailtoLink::encode(const QString &value)
{
    QString text = value;
    // Breaks are first reduced to "\n", then widened: "a\r\nb\rc" becomes "a\nb\nc", then
    // "a\r\nb\r\nc". Without the first step a "\r\n" would end up as two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // Only the unreserved characters stay as they are.
    return QUrl::toPercentEncoding(text);
}

QUrl MailtoLink::build(const QString &address, const QString &subject, const QString &body)
{
    // The address keeps its "@"; anything that would end it early is encoded.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(address, "@!$'()*+,;:") +
                               "?subject=" + encode(subject) + "&body=" + encode(body);
    // The bytes are already percent-encoded, so they are taken as encoded and not escaped a second
    // time.
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

qsizetype MailtoLink::characterCount(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character in two code units; a lone surrogate counts as one by
        // itself.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

qsizetype MailtoLink::charactersThatFit(const QString &address, const QString &subject,
                                        const QString &body, qsizetype maxBytes)
{
    // The fixed part includes the empty "&body=". With 10 bytes left, "a b\nc" takes 1, 3 and 1,
    // and the break's 6 exceed the remaining 5, so the answer is 3.
    qsizetype budget = maxBytes - build(address, subject, QString()).toEncoded().size();
    if (budget < 0)
        return 0;
    // Each character's share of the encoded body, as encode() writes it.
    const auto isUnreserved = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'-' || c == u'.' || c == u'_' || c == u'~';
    };
    qsizetype fitted = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char16_t c = body.at(i).unicode();
        qsizetype bytes = 0;
        if (c == u'\r' && i + 1 < body.size() && body.at(i + 1) == u'\n')
            bytes = 0; // the pair is one line break, counted with its "\n"
        else if (c == u'\r' || c == u'\n')
            bytes = 6; // %0D%0A
        else if (c < 0x80)
            bytes = isUnreserved(c) ? 1 : 3;
        else if (c < 0x800)
            bytes = 6;
        else if (QChar::isHighSurrogate(c) && i + 1 < body.size() &&
                 body.at(i + 1).isLowSurrogate()) {
            // Four UTF-8 bytes at three characters each; the low half is skipped, as in
            // characterCount().
            bytes = 12;
            ++i;
        } else
            bytes = 9;
        if (bytes > budget)
            break;
        budget -= bytes;
        ++fitted;
    }
    return fitted;
}
