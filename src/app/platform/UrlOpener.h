#pragma once

#include <QObject>
#include <QUrl>

// Hands an address to another program: the browser, the mail program, the package installer.
// True only means the hand-over was made; the program's own fate is not reported back.
class UrlOpener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE virtual bool openUrl(const QUrl &url) = 0;
};
