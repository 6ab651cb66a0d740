// Opening the history screens over ten years of daily rows: the records list and a 31-day
// month's summary (query, view model and the chart's first layout), then the same with
// the screens' QML built and drawn as well. Prints milliseconds per opening.
#include "features/records/WorkRecordsModel.h"
#include "features/summary/WorkSummaryChart.h"
#include "features/summary/WorkSummaryModel.h"
#include "root/AppPages.h"
#include "root/AppRoot.h"
#include "session/WorkHistory.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/ShellHarness.h"

#include "support/TestSupport.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Ten years of days, written in one transaction through a side connection.
void fill(const QString &path, const QDate &first, int days)
{
    StorageService(path).init(); // the schema
    TestSupport::fillDays(path, first, days, [](int i) { return 200.0 + (i % 97) * 0.01; });
}

// This thread's processor time: on a busy machine the wall clock also counts the time
// spent waiting for a processor.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Figures {
    double median = 0;
    double worst = 0;
    double cpuMedian = 0;
};

Figures msPerRun(int runs, const std::function<void(int)> &body)
{
    QList<double> ms;
    QList<double> cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const double c = cpuMs();
        body(i);
        cpu << cpuMs() - c;
        ms << double(t.nsecsElapsed()) / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    return {ms.at(ms.size() / 2), ms.last(), cpu.at(cpu.size() / 2)};
}

void print(const char *what, const Figures &f)
{
    std::printf("%-44s median %7.3f ms (processor %7.3f ms), worst %7.3f ms; limit 20 ms\n", what,
                f.median, f.cpuMedian, f.worst);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("quillo.*.debug=false"));

    ShellHarness h;
    const QDate first(2016, 1, 1);
    constexpr int kDays = 3650;
    fill(h.dataDir() + QStringLiteral("/quillo.db"), first, kDays);
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    if (!h.load() || !h.waitUntilReady())
        return 1;
    WorkHistory *history = h.app().history();

    // Every 31-day month of the ten years.
    QStringList longMonths;
    for (QDate m = first; m < first.addDays(kDays - 31); m = m.addMonths(1))
        if (m.daysInMonth() == 31)
            longMonths << m.toString(QStringLiteral("yyyy-MM"));

    int sink = 0;
    const Figures records = msPerRun(200, [&](int) {
        WorkRecordsModel vm;
        vm.setProperty("history", QVariant::fromValue(history));
        vm.load();
        sink += int(vm.months().size());
    });
    const Figures summary = msPerRun(200, [&](int i) {
        WorkSummaryModel vm;
        vm.setMonthKey(longMonths.at(i % longMonths.size()));
        vm.setProperty("history", QVariant::fromValue(history));
        vm.load();
        WorkSummaryChart chart;
        chart.setAreaWidth(1248);
        chart.setAreaHeight(520);
        chart.setModel(&vm);
        sink += int(chart.labels()->rowCount());
    });

    // Painting the whole month once, into an image of the chart's size (as the scene graph
    // asks for it on the first frame).
    const Figures painted = msPerRun(30, [&](int i) {
        WorkSummaryModel vm;
        vm.setMonthKey(longMonths.at(i % longMonths.size()));
        vm.setProperty("history", QVariant::fromValue(history));
        vm.load();
        WorkSummaryChart chart;
        chart.setAreaWidth(1248);
        chart.setAreaHeight(520);
        chart.setModel(&vm);
        chart.setSize(QSizeF(chart.implicitWidth(), chart.implicitHeight()));
        QImage image(chart.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        chart.paint(&painter);
    });

    // The screens as the user opens them: QML built, the month read, the chart laid out
    // and the first frame drawn (grabbed, so also read back from the renderer).
    QQmlApplicationEngine *engine = h.app().engine();
    QQuickItem *root = h.window()->contentItem();
    const auto openPage = [&](Pages::Page page, const QVariantMap &properties) {
        QQmlComponent component(engine, AppPages::table().url(page));
        const auto open = [&](int) {
            QObject *made = component.createWithInitialProperties(properties);
            auto *item = qobject_cast<QQuickItem *>(made);
            item->setParentItem(root);
            item->setSize(root->size());
            QCoreApplication::processEvents(); // the screen's own read
            sink += h.window()->grabWindow().isNull() ? 0 : 1;
            delete made;
        };
        msPerRun(60, open); // warm: the script engine compiles what runs often
        return msPerRun(60, open);
    };
    // What every frame of this window costs here, with no history screen on it.
    msPerRun(20, [&](int) { sink += h.window()->grabWindow().isNull() ? 0 : 1; });
    const Figures frameAlone =
        msPerRun(60, [&](int) { sink += h.window()->grabWindow().isNull() ? 0 : 1; });
    const Figures recordsPage = openPage(Pages::WorkRecordsPage, {});
    const Figures summaryPage =
        openPage(Pages::WorkSummaryPage, {{QStringLiteral("monthKey"), longMonths.first()}});
    // With a screen reader listening: an accessible element per figure and day.
    QAccessible::setActive(true);
    const Figures summaryPageRead =
        openPage(Pages::WorkSummaryPage, {{QStringLiteral("monthKey"), longMonths.first()}});
    QAccessible::setActive(false);

    std::printf("rows: %d over %d months (31-day months sampled: %d)\n", kDays,
                int(history->recordedMonths().keys.size()), int(longMonths.size()));
    print("records list: query + model", records);
    print("31-day summary: query + model + chart layout", summary);
    print("31-day chart painted (one slot a day)", painted);
    print("a frame of the window alone (grabbed)", frameAlone);
    print("records screen, first frame", recordsPage);
    print("31-day summary screen, first frame", summaryPage);
    print("the same, a screen reader listening", summaryPageRead);
    return sink > 0 ? 0 : 1;
}
