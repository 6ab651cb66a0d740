#include "ui/shell/Navigator.h"

#include "telemetry/SentryService.h"
#include "ui/shell/PageTable.h"

Navigator::Navigator(SentryService *sentry, QObject *parent) : QObject(parent), m_sentry(sentry) {}

void Navigator::record(const QString &action, const QString &page)
{
    if (m_sentry)
        m_sentry->recordNavigation(action, page);
}

QUrl Navigator::pageUrl(const QString &page)
{
    // Only the table's pages: a page name never reaches outside the module's screens.
    return PageTable::url(page);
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

void Navigator::popAll()
{
    while (!m_pages.isEmpty())
        pop();
}
