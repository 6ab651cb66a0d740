#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

// Hands one file, given as bytes with its MIME type, and a caption to the system's way of
// sharing. A desktop without a share sheet keeps the file and puts it on the clipboard; a
// system share UI can take its place behind this interface.
class ShareSheet : public QObject {
    Q_OBJECT
public:
    struct File {
        QByteArray bytes;
        QString mimeType;
        // Start of the file name where one is needed ("quillo-card"); the rest is the
        // sheet's choice.
        QString stem;
    };
    struct Result {
        bool ok = false;
        QString error;     // why it failed
        QString savedPath; // where the file was kept, when it was kept as a file
    };
    using Done = std::function<void(const Result &)>;

    using QObject::QObject;

    // done runs exactly once, at once or later, when the content has been handed over.
    virtual void share(const File &file, const QString &text, Done done) = 0;
};
