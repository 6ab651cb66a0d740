#pragma once

#include "platform/UrlOpener.h"

#include <QList>

// Records every address it is asked to open and answers with `accepts`.
class RecordingUrlOpener : public UrlOpener {
    Q_OBJECT
public:
    using UrlOpener::UrlOpener;
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return accepts;
    }

    QList<QUrl> opened;
    bool accepts = true;
};
