// How long exporting ten years of days as CSV takes, from the ledger to the file on disk
// (read, format, write, rename), and the month of a summary screen.
#include "features/export/CsvExportModel.h"
#include "support/EngineFixture.h"
#include "ui/shell/SnackBar.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// The best of a few runs, in milliseconds: the figure the user waits at the least.
double bestMs(int runs, CsvExportModel &model, const QUrl &file)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!model.exportTo(file))
            return -1;
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    EngineFixture engine;
    engine.start();

    // Ten years of days, written in one transaction through a side connection.
    const QDate first(2015, 3, 1);
    const int days = int(first.daysTo(QDate(2025, 3, 1)));
    TestSupport::fillDays(engine.dbPath(), first, days,
                          [](int i) { return 200.0 + (i % 9973) * 0.00789; });

    SnackBar snack;
    CsvExportModel model;
    model.setProperty("history", QVariant::fromValue(engine.history.get()));
    model.setProperty("snackBar", QVariant::fromValue(&snack));
    model.setDocumentsDir(engine.dir.path());
    const QUrl all = model.suggestedFile();
    model.setProperty("month", QStringLiteral("2024-12"));
    const QUrl month = model.suggestedFile();

    qInstallMessageHandler(quiet);
    const double monthMs = bestMs(20, model, month);
    model.setProperty("month", QString());
    const double allMs = bestMs(5, model, all);
    qInstallMessageHandler(nullptr);

    std::printf("CSV export, every day (%d days, %lld bytes): %.1f ms (aim: under 200 ms)\n", days,
                QFileInfo(all.toLocalFile()).size(), allMs);
    std::printf("CSV export, one month: %.2f ms\n", monthMs);
    return allMs >= 0 && monthMs >= 0 ? 0 : 1;
}
