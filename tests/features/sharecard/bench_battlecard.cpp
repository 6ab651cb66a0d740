// Time to render the share card at three times its size and encode it as PNG (the work of
// one press of the share button before the hand-over), for the 400 x 430 card of a busy day.
#include "features/sharecard/BattleCardContent.h"
#include "features/sharecard/BattleCardPainter.h"
#include "i18n/TextTable.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace std::chrono_literals;

namespace {
// CPU time of the process: unlike the wall clock, not stretched by other programs on a busy
// machine.
double cpuMs()
{
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    WorkStatsModel day;
    day.todayWorkDuration = 5h + 12min;
    day.todayFishDuration = 1h + 47min;
    day.todayEarnings = 1234.56789;
    ConfigModel config;
    config.salary = 30000;
    const BattleCardContent content = BattleCardContent::build(
        config, day, QDateTime(QDate(2025, 3, 7), QTime(15, 40)), TextTable::chinese());
    const QSizeF size(400, 430);

    constexpr int kRuns = 15;
    QList<double> render, encode, total, cpu;
    qsizetype bytes = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        const double cpuStart = cpuMs();
        t.start();
        const QImage image = BattleCardPainter::render(content, size, 3.0);
        const qint64 rendered = t.nsecsElapsed();
        bytes = BattleCardPainter::encodePng(image).size();
        const qint64 encoded = t.nsecsElapsed();
        render << rendered / 1e6;
        encode << (encoded - rendered) / 1e6;
        total << encoded / 1e6;
        cpu << cpuMs() - cpuStart;
    }
    const auto median = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v.at(v.size() / 2);
    };
    std::printf("share card 1200x1290 PNG (%lld bytes), %d runs:\n", qint64(bytes), kRuns);
    std::printf("render             %7.1f ms median\n", median(render));
    std::printf("encode             %7.1f ms median\n", median(encode));
    std::printf("render + encode    %7.1f ms median, %.1f ms slowest (target: under 150 ms)\n",
                median(total), *std::max_element(total.begin(), total.end()));
    std::printf("render + encode    %7.1f ms CPU time median\n", median(cpu));

    // The writer's other settings, for the choice of the fast one: zlib's default level
    // (smaller, slower) and none at all (hardly faster, some twenty times the bytes).
    const QImage image = BattleCardPainter::render(content, size, 3.0);
    for (const auto &[name, quality] :
         {std::pair{"zlib default level", -1}, std::pair{"no compression", 100}}) {
        QList<double> times;
        qsizetype written = 0;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            QByteArray out;
            QBuffer buffer(&out);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            writer.setQuality(quality);
            writer.write(image);
            times << t.nsecsElapsed() / 1e6;
            written = out.size();
        }
        std::printf("encode, %-18s %7.1f ms median, %lld bytes (%.2fx the shipped size)\n", name,
                    median(times), qint64(written), double(written) / double(bytes));
    }
    return bytes > 0 ? 0 : 1;
}
