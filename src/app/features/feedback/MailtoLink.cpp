#include "features/feedback/MailtoLink.h"

QByteArray MailtoLink::encode(const QString &value)
{
    QString text = value;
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
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}
