#include "features/feedback/FeedbackModel.h"

#include "features/feedback/MailtoLink.h"
#include "i18n/TextTable.h"
#include "platform/AppLinks.h"
#include "platform/UrlOpener.h"
#include "ui/theme/AppTheme.h"

#include <cmath>

FeedbackModel::FeedbackModel(QObject *parent)
    : ScreenViewModel(parent), m_address(AppLinks::feedbackAddress())
{}

QColor FeedbackModel::submitFill()
{
    return QColor(0x3D, 0xDC, 0x97); // the accent green, opaque
}

QColor FeedbackModel::clearFill()
{
    return AppTheme::shown().surfaceHigh;
}

double FeedbackModel::relativeLuminance(const QColor &color)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

QColor FeedbackModel::inkOn(const QColor &fill)
{
    // The theme is dark, so its own text colour is light: on a light ground the dark ink
    // the theme puts on its green keeps the label readable.
    return relativeLuminance(fill) > 0.5 ? AppTheme::shown().onPrimary : QColor(Qt::white);
}

void FeedbackModel::submit(const QString &message)
{
    const QString body = message.trimmed();
    if (body.isEmpty()) {
        // "OK" in both languages here, not the table's word.
        showDialog(text(QStringLiteral("inputFeedbackContent")), QStringLiteral("OK"));
        return;
    }
    const QString subject = text(QStringLiteral("feedback"));
    const QUrl mail = MailtoLink::build(m_address, subject, body);
    // Too long to hand over, no program could even be started: say so, not "no mail client".
    if (mail.toEncoded().size() > MailtoLink::maxHandOverBytes) {
        QString tooLong =
            TextTable::fillAll(text(QStringLiteral("feedbackTooLong")), QStringLiteral("{n}"),
                               QString::number(MailtoLink::characterCount(body)));
        tooLong = TextTable::fillAll(tooLong, QStringLiteral("{m}"),
                                     QString::number(MailtoLink::charactersThatFit(
                                         m_address, subject, body, MailtoLink::maxHandOverBytes)));
        showDialog(tooLong, text(QStringLiteral("ok")));
        return;
    }
    const auto refused = [this] {
        showDialog(text(QStringLiteral("sendMailFail")) + m_address, text(QStringLiteral("ok")));
    };
    m_urlOpener->openUrl(mail, this, [refused](bool opened) {
        if (!opened)
            refused();
    });
}

void FeedbackModel::showDialog(const QString &text, const QString &button)
{
    m_dialogText = text;
    m_dialogButton = button;
    emit dialogRequested();
}
