#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class SentryService;

// Secondary screens pushed over the shell. Pages ask for a screen by its type name; the
// window's stack does the push, and every push and pop is reported to error tracking.
class Navigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    // sentry: where the pushes and pops are recorded; none records nothing.
    explicit Navigator(SentryService *sentry, QObject *parent = nullptr);

    [[nodiscard]] int depth() const { return static_cast<int>(m_pages.size()); }
    [[nodiscard]] QStringList pages() const { return m_pages; }
    // The page's file in the QML module (see PageTable); empty for an unknown page.
    Q_INVOKABLE static QUrl pageUrl(const QString &page);

    Q_INVOKABLE void push(const QString &page, const QVariantMap &properties = {});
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

    SentryService *m_sentry;
    QStringList m_pages;
};
