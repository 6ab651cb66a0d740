#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

// Hands an address to another program: the browser, the mail program, the package installer.
// The answer comes later: `done(true)` only once a program has really taken the address, false
// when none could (no program for it, a refusal, a failure to start). It runs on the event
// loop, and not at all when `context` is gone by then.
class UrlOpener : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool opened)>;

    using QObject::QObject;
    virtual void openUrl(const QUrl &url, QObject *context, Done done) = 0;

protected:
    // Calls `done` with the outcome unless `context` has gone meanwhile.
    static void answer(const QPointer<QObject> &context, const Done &done, bool opened)
    {
        if (context && done)
            done(opened);
    }
};
