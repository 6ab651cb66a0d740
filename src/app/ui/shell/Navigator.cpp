/*
 * Keeps the names of the pushed pages as a stack and asks for the matching view change by signal.
 * The stack changes before the signals go out, so their handlers already see the new depth.
 */
#include "ui/shell/Navigator.h"

#include "core/Logging.h"
#include "telemetry/SentryService.h"

Navigator::Navigator(PageTable pages, SentryService *sentry, QObject *parent)
    : QObject(parent), m_table(std::move(pages)), m_sentry(sentry)
{}

void Navigator::record(const QString &action, const QString &page)
{
    if (m_sentry)
        m_sentry->recordNavigation(action, page);
}

QUrl Navigator::pageUrl(Pages::Page page) const
{
    return m_table.url(page);
}

void Navigator::push(Pages::Page page, const QVariantMap &properties)
{
    const QUrl url = pageUrl(page);
    // Checked before anything changes: a page without a file leaves the stack and the record
    // untouched.
    if (url.isEmpty()) {
        qCWarning(lcUi) << "push: no file for page" << int(page);
        return;
    }
    const QString name = PageTable::name(page);
    m_pages.append(name);
    record(QStringLiteral("push"), name);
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
    // One pop() for each page, so every closing is recorded and signalled, top page first.
    while (!m_pages.isEmpty())
        pop();
}
