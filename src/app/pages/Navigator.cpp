/*
 * Keeps a stack of page names and asks for page changes through signals, reporting each to
 * SentryService when an instance exists. m_pages changes before the signals go out, so their
 * receivers find the new state.
 */
#include "pages/Navigator.h"

#include "services/SentryService.h"

#include <QRegularExpression>

namespace {
void record(const QString &action, const QString &page)
{
    if (SentryService *sentry = SentryService::instance())
        sentry->recordNavigation(action, page);
}
} // namespace

Navigator::Navigator(QObject *parent) : QObject(parent) {}

QUrl Navigator::pageUrl(const QString &page)
{
    // Only plain type names: a page name never reaches outside the module's pages.
    static const QRegularExpression typeName(QStringLiteral("^[A-Z][A-Za-z0-9]*$"));
    // "Settings" passes and becomes pages/Settings.qml; "../Main" yields an empty URL, on which
    // push() leaves the stack alone.
    if (!typeName.match(page).hasMatch())
        return {};
    return QUrl(QStringLiteral("qrc:/qt/qml/Quillo/pages/%1.qml").arg(page));
}

void Navigator::push(const QString &page, const QVariantMap &properties)
{
    const QUrl url = pageUrl(page);
    if (url.isEmpty())
        return;
    m_pages.append(page);
    record(QStringLiteral("push"), page);
    emit depthChanged();
    emit pushRequested(url, properties);
}

void Navigator::pop()
{
    if (m_pages.isEmpty())
        return;
    const QString page = m_pages.takeLast();
    record(QStringLiteral("pop"), page);
    emit depthChanged();
    emit popRequested();
}
