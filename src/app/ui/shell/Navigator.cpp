#include "ui/shell/Navigator.h"

#include "telemetry/SentryService.h"
#include "ui/shell/PageTable.h"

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
