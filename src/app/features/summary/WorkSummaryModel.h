#pragma once

#include "features/summary/ChartDay.h"
#include "platform/ScreenOrientation.h"
#include "session/DailyDataPoint.h"
#include "session/WorkHistory.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/ScreenViewModel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The work summary screen of one month ("yyyy-MM"): the totals card, the legend and the
// days for the chart, in date order. Read just after the screen is built, and again after an
// edit in the day view; a failed read shows the failure instead of staying busy, and a damaged
// day shows as zeros while the rest of the month shows as stored.
class WorkSummaryModel : public ScreenViewModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QString monthKey READ monthKey WRITE setMonthKey NOTIFY monthKeyChanged)
    Q_PROPERTY(WorkHistory *history MEMBER m_history NOTIFY historyChanged REQUIRED)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY analyticsChanged REQUIRED)
    Q_PROPERTY(Navigator *navigator MEMBER m_navigator NOTIFY navigatorChanged REQUIRED)
    Q_PROPERTY(
        ScreenOrientation *orientation MEMBER m_orientation NOTIFY orientationChanged REQUIRED)

    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool hasDays READ hasDays NOTIFY changed)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString backName READ backName NOTIFY changed)
    // Totals card
    Q_PROPERTY(QString earningsLabel READ earningsLabel NOTIFY changed)
    Q_PROPERTY(QString earningsText READ earningsText NOTIFY changed)
    Q_PROPERTY(QString workLabel READ workLabel NOTIFY changed)
    Q_PROPERTY(QString workText READ workText NOTIFY changed)
    Q_PROPERTY(QString fishLabel READ fishLabel NOTIFY changed)
    Q_PROPERTY(QString fishText READ fishText NOTIFY changed)
    Q_PROPERTY(QString workRatioText READ workRatioText NOTIFY changed)
    Q_PROPERTY(QString fishRatioText READ fishRatioText NOTIFY changed)
    Q_PROPERTY(qreal workShare READ workShare NOTIFY changed)
    // Legend: {label, color} in two rows of two, the colours the chart's bars take.
    Q_PROPERTY(QVariantList legend READ legend NOTIFY changed)
    // The totals' colours: those of the chart's series (the ratio's track is slacking's).
    Q_PROPERTY(QColor workColor READ workColor CONSTANT)
    Q_PROPERTY(QColor fishColor READ fishColor CONSTANT)
    Q_PROPERTY(QColor ratioTrackColor READ ratioTrackColor CONSTANT)
    // The table of the month's days, by date: {date, day, work, fish, earnings, hourly, name}.
    Q_PROPERTY(QVariantList dayRows READ dayRows NOTIFY changed)
    Q_PROPERTY(QStringList dayHeaders READ dayHeaders NOTIFY changed)
    Q_PROPERTY(QString dayTableName READ dayTableName NOTIFY changed)

public:
    explicit WorkSummaryModel(QObject *parent = nullptr);

    [[nodiscard]] QString monthKey() const { return m_monthKey; }
    void setMonthKey(const QString &key);
    [[nodiscard]] bool empty() const { return !loading() && !loadFailed() && m_points.isEmpty(); }
    [[nodiscard]] bool hasDays() const { return !m_points.isEmpty(); }

    // "2025-03 Work Summary".
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString emptyText() const { return text(QStringLiteral("noMonthData")); }
    [[nodiscard]] QString backName() const { return text(QStringLiteral("back")); }
    [[nodiscard]] QString earningsLabel() const { return text(QStringLiteral("earnings")); }
    [[nodiscard]] QString workLabel() const { return text(QStringLiteral("workDuration")); }
    [[nodiscard]] QString fishLabel() const { return text(QStringLiteral("fishDuration")); }
    // "¥235": no decimals, halves away from zero.
    [[nodiscard]] QString earningsText() const;
    // "37.5h", "45m".
    [[nodiscard]] QString workText() const;
    [[nodiscard]] QString fishText() const;
    // "Work Ratio 89%", "Slacking Ratio 11%": the slacking share of all recorded time,
    // rounded with halves away from zero; working is the rest of 100.
    [[nodiscard]] QString workRatioText() const;
    [[nodiscard]] QString fishRatioText() const;
    [[nodiscard]] int fishPercent() const;
    [[nodiscard]] int workPercent() const { return 100 - fishPercent(); }
    // The green part of the ratio bar, 0..1.
    [[nodiscard]] qreal workShare() const { return workPercent() / 100.0; }
    [[nodiscard]] QVariantList legend() const;
    [[nodiscard]] static QColor workColor();
    [[nodiscard]] static QColor fishColor();
    [[nodiscard]] static QColor ratioTrackColor();

    [[nodiscard]] const QList<DailyDataPoint> &points() const { return m_points; }
    [[nodiscard]] const QList<ChartDay> &chartDays() const { return m_chartDays; }
    [[nodiscard]] double totalEarnings() const { return m_totalEarnings; }
    // The series' names, in series order, for what the chart's figures are.
    [[nodiscard]] QStringList seriesNames() const;
    // The days of the month, the chart's slots; 0 for a key that names no month.
    [[nodiscard]] int daysInMonth() const;
    // The day's four figures, named: "Earnings ¥400", …, "Slacking Duration 1 h".
    [[nodiscard]] QStringList figureTexts(const ChartDay &day) const;
    // "03-07: Earnings ¥400, Average Hourly Wage ¥50, …" in the UI's language.
    [[nodiscard]] QString dayName(const QString &label, const QStringList &figures) const;
    // A chart scale's text: "¥500", "10 h".
    [[nodiscard]] QString scaleText(bool money, double value) const;
    // The chart's own name, before a day has the focus.
    [[nodiscard]] QString chartName() const { return text(QStringLiteral("dailyChart")); }
    [[nodiscard]] QVariantList dayRows() const;
    [[nodiscard]] QStringList dayHeaders() const;
    [[nodiscard]] QString dayTableName() const { return dayHeaders().join(QStringLiteral(", ")); }
    // Opens that day ("yyyy-MM-dd") in the day view.
    Q_INVOKABLE void openDay(const QString &date);

    // The month's points and chart days from its stored rows, in their order. A row with a
    // value that is NULL or not a number, or an unreadable date, becomes a day of zeros and
    // one warning.
    static void convert(const QList<StoredDay> &rows, QList<DailyDataPoint> &points,
                        QList<ChartDay> &days);

    // Reads the month (once).
    void load();
    // Reads the month again: a day of it was edited in the day view opened from here.
    Q_INVOKABLE void reload();
    // Double tap: a window wider than tall asks for the portrait orientations, else for
    // the landscape ones. Nothing rotates on a desktop.
    Q_INVOKABLE void toggleOrientation(qreal width, qreal height);
    // The back arrow: back to portrait when wider than tall, then close the screen.
    Q_INVOKABLE void back(qreal width, qreal height);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void monthKeyChanged();
    void historyChanged();
    void analyticsChanged();
    void navigatorChanged();
    void orientationChanged();
    // The chart's days were replaced.
    void daysChanged();

private:
    QString m_monthKey;
    WorkHistory *m_history = nullptr;
    AnalyticsService *m_analytics = nullptr;
    Navigator *m_navigator = nullptr;
    ScreenOrientation *m_orientation = nullptr;
    bool m_loadStarted = false;
    QList<DailyDataPoint> m_points;
    QList<ChartDay> m_chartDays;
    double m_totalEarnings = 0;
    double m_totalWorkHours = 0;
    double m_totalFishHours = 0;
};
