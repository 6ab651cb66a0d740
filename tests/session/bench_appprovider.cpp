// Cost of the engine's per-second work: one tick, and one catch-up (one second and a
// whole day), which must not grow with the seconds caught up.
#include "achievements/AchievementTracker.h"
#include "core/ManualClock.h"
#include "core/ManualTicker.h"
#include "i18n/LocaleProvider.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {
QtMessageHandler s_previous = nullptr;
// The catch-up logs one line; the bench measures the engine, not the console.
void dropDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && s_previous)
        s_previous(type, context, message);
}

template <typename F> double nanosecondsEach(int n, F &&step)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i)
        step();
    return double(timer.nsecsElapsed()) / n;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    s_previous = qInstallMessageHandler(dropDebug);

    QTemporaryDir dir;
    ManualClock clock;
    ManualTicker ticker;
    PreferenceStore prefs(dir.filePath("preferences.ini"));
    LocaleProvider locale(&prefs, QStringLiteral("en"));
    RecordingAnalytics analytics;
    RecordingNotifications notes;
    UserSettings settings({&prefs, &notes, &analytics});
    StorageService storage(dir.filePath("quillo.db"));
    AppProvider::Deps deps{&clock, &ticker, &storage, &settings, &notes, &analytics};
    AppProvider app(deps);
    AchievementTracker achievements(&app, {&prefs, &locale, &notes, &analytics});
    app.load();
    app.startWork();

    // A beat counts the seconds the boot clock moved: one per beat, and every 30th beat saves
    // today's row and the session row (one transaction).
    const int ticks = 300000;
    const double tick = nanosecondsEach(ticks, [&] {
        clock.advanceMs(1000);
        ticker.fire();
    });
    // Each beat alone: the median is a beat that writes nothing, the slowest thirtieth the
    // beats that save (today's row, the session and its running stretch).
    std::vector<qint64> beats(30000);
    QElapsedTimer beatTimer;
    for (qint64 &beat : beats) {
        clock.advanceMs(1000);
        beatTimer.start();
        ticker.fire();
        beat = beatTimer.nsecsElapsed();
    }
    std::sort(beats.begin(), beats.end());
    const double plainBeat = double(beats[beats.size() / 2]);
    const auto saving = beats.end() - qsizetype(beats.size() / 30);
    const double savingBeat =
        double(std::accumulate(saving, beats.end(), qint64(0))) / double(beats.end() - saving);

    // Instants worked out beforehand: a local-time step of QDateTime costs microseconds.
    const int catchUps = 20000;
    auto instants = [&](qint64 step) {
        QList<QDateTime> out;
        QDateTime t = clock.now();
        for (int i = 0; i < catchUps; ++i)
            out.append(t = t.addSecs(step));
        return out;
    };
    const QList<QDateTime> seconds = instants(1);
    int i = 0;
    const double second = nanosecondsEach(catchUps, [&] {
        clock.set(seconds.at(i++));
        app.catchUp();
    });
    const QList<QDateTime> days = instants(86400);
    i = 0;
    const double day = nanosecondsEach(catchUps, [&] {
        clock.set(days.at(i++));
        app.catchUp();
    });

    std::printf("tick (a save every 30th):%8.1f ns\n", tick);
    std::printf("a beat, nothing written: %8.1f ns (median)\n", plainBeat);
    std::printf("a beat that saves:       %8.1f ns (slowest 1/30)\n", savingBeat);
    std::printf("catch-up of one second:  %8.1f ns\n", second);
    std::printf("catch-up of a full day:  %8.1f ns\n", day);
    std::printf("figures after the run:   %lld s working, %.5f yuan\n",
                static_cast<long long>(Money::wholeSeconds(app.stats()->todayWorkDuration)),
                app.stats()->todayEarnings);
    return 0;
}
