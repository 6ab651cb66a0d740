// The package download against a body that never ends, served as fast as loopback carries it,
// with the real cap: how long until it is stopped, how fast it ran, and the process's peak
// memory. Also a body announced larger than the cap.
#include "support/LoopbackHttpServer.h"
#include "update/UpdateService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// VmHWM (peak) or VmRSS (now) from /proc/self/status, in MiB.
double memoryMiB(const char *field)
{
    // Yields -1 both when the file cannot be opened, as on a system without /proc, and when no
    // line starts with the field.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files in /proc report a size of zero, so the text is read in one go rather than by asking
    // for its end. A line "VmHWM:   20480 kB" loses its label, is trimmed to "20480 kB", and its
    // first word over 1024 gives 20.0.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return double(line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong()) /
                   1024.0;
    }
    return -1;
}

struct Run {
    qint64 ms = 0;
    qint64 received = 0;
    int progressCalls = 0;
    QString error;
    bool kept = false;
};

// Turns the asynchronous download into a blocking call: it starts the transfer, runs the event
// loop until the result callback comes, and then looks at what is left on disk.
Run download(QNetworkAccessManager &network, const LoopbackHttpServer &server,
             const QString &documents)
{
    UpdateInfo info;
    info.versionName = QStringLiteral("9.9.9");
    info.url = server.baseUrl().toString() + QStringLiteral("/quillo.apk");
    const QString destination = UpdateService::packagePath(documents);
    Run run;
    bool done = false;
    QElapsedTimer timer;
    timer.start();
    // The callbacks write to locals by reference, so this function must not return before the
    // result callback has run.
    UpdateService::downloadApk(
        &network, info, destination,
        [&](qint64 received, qint64) {
            run.received = received;
            ++run.progressCalls;
        },
        [&](const QString &, const QString &error) {
            run.error = error;
            done = true;
        });
    // The transfer advances through events, so the wait has to process them; WaitForMoreEvents
    // sleeps between them instead of spinning and distorting the speed.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    run.ms = timer.elapsed();
    // Hidden files count as well, so a leftover temporary file shows up as kept. A folder that was
    // never made lists as empty.
    run.kept = !QDir(QDir(documents).filePath(QStringLiteral("update")))
                    .entryList(QDir::Files | QDir::Hidden)
                    .isEmpty();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir documents;
    LoopbackHttpServer server;
    QNetworkAccessManager network;
    // VmHWM never falls on its own, so the reading is taken before the first download to tell its
    // growth from what start-up used.
    const double before = memoryMiB("VmHWM:");

    LoopbackHttpServer::Response endless = LoopbackHttpServer::Response::withStatus(200);
    endless.endless = true;
    server.enqueue(endless);
    const Run capped = download(network, server, documents.path());
    std::printf("endless body, no length, cap %lld MiB: stopped after %lld ms at %.1f MiB "
                "(%.0f MiB/s, %d progress calls), kept: %s\n  error: %s\n",
                PackageDownload::defaultCapBytes / (1024 * 1024), capped.ms,
                double(capped.received) / (1024.0 * 1024.0),
                capped.ms > 0 ? double(capped.received) / (1024.0 * 1024.0) / (capped.ms / 1000.0)
                              : 0.0,
                capped.progressCalls, capped.kept ? "yes" : "no", qPrintable(capped.error));
    std::printf("peak memory (VmHWM): %.1f MiB before, %.1f MiB after; now (VmRSS) %.1f MiB\n",
                before, memoryMiB("VmHWM:"), memoryMiB("VmRSS:"));

    // 2 GiB announced: refused on the headers, before any of the body is taken.
    LoopbackHttpServer::Response huge = endless;
    // The LL suffix keeps the product, 2147483648, from overflowing an int. The copied response is
    // still endless, so a client that ignored the header would go on receiving.
    huge.headers.append({"Content-Length", QByteArray::number(2LL * 1024 * 1024 * 1024)});
    server.enqueue(huge);
    const Run announced = download(network, server, documents.path());
    std::printf("2 GiB announced: refused after %lld ms having taken %.1f MiB, kept: %s\n  "
                "error: %s\n",
                announced.ms, double(announced.received) / (1024.0 * 1024.0),
                announced.kept ? "yes" : "no", qPrintable(announced.error));
    std::fflush(stdout);
    // The exit code is 1 if either download ended without an error or the first one left a file.
    // Times, speed and memory are only printed and do not decide it.
    return capped.error.isEmpty() || capped.kept || announced.error.isEmpty() ? 1 : 0;
}
