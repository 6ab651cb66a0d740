#pragma once

#include "ui/shell/PageTable.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class SentryService;

// Secondary screens pushed over the shell. Pages ask for a screen by its Pages value; the
// window's stack does the push, and every push and pop is reported to error tracking.
class Navigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    // pages: where each page's file is. sentry: where the pushes and pops are recorded; none
    // records nothing.
    Navigator(PageTable pages, SentryService *sentry, QObject *parent = nullptr);

    [[nodiscard]] int depth() const { return static_cast<int>(m_pages.size()); }
    // The pushed pages' type names, bottom first.
    [[nodiscard]] QStringList pages() const { return m_pages; }
    // The page's file in the QML module; empty for a page not in the table.
    Q_INVOKABLE QUrl pageUrl(Pages::Page page) const;

    // Ignored, with a warning, for a page not in the table.
    Q_INVOKABLE void push(Pages::Page page, const QVariantMap &properties = {});
    // Closes the top screen; nothing when only the shell is left.
    Q_INVOKABLE void pop();
    // Closes every pushed screen, back to the shell.
    Q_INVOKABLE void popAll();

signals:
    void pushRequested(const QUrl &url, const QVariantMap &properties);
    void popRequested();
    void depthChanged();

private:
    void record(const QString &action, const QString &page);

    PageTable m_table;
    SentryService *m_sentry;
    QStringList m_pages;
};
