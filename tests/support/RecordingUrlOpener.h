#pragma once

#include "platform/UrlOpener.h"

#include <QList>

// Records every address it is asked to open and answers with `accepts`, at once.
class RecordingUrlOpener : public UrlOpener {
    Q_OBJECT
public:
    using UrlOpener::UrlOpener;
    void openUrl(const QUrl &url, QObject *context, Done done) override
    {
        opened.append(url);
        answer(context, done, accepts);
    }

    QList<QUrl> opened;
    bool accepts = true;
};
