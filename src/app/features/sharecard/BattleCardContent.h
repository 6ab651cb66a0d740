#pragma once

#include "core/CurrencyFormat.h"
#include "session/WorkStatsModel.h"
#include "storage/ConfigModel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TextTable;

// What the share card shows, every text ready to paint: built from the configuration, the
// day's figures (none before the first load), now, the table of the current language and the
// chosen currency.
struct BattleCardContent {
    struct StatCell {
        QString label;
        QString value;
        friend bool operator==(const StatCell &, const StatCell &) = default;
    };

    QString title; // "Today's Money Report"
    QString date;  // "2025-03-07"
    QString earningsLabel;
    QString amount;        // "¥123.46"
    double progress = 0;   // of the working day, 0..1
    QString progressText;  // "63%"
    QList<StatCell> cells; // work time, slacking time, slacking earnings
    QStringList chips;     // "3 Milk Teas": what the slacking money buys
    QString footer;        // "quillo Quillo Timer"

    [[nodiscard]] static BattleCardContent build(const ConfigModel &config,
                                                 const std::optional<WorkStatsModel> &stats,
                                                 const QDateTime &now, const TextTable &texts,
                                                 const CurrencyFormat &money = {});
    // A stat cell: its label above its value.
    [[nodiscard]] static StatCell statCell(const QString &label, const QString &value)
    {
        return {label, value};
    }
    // Every text in reading order (the card's accessible description).
    [[nodiscard]] QStringList texts() const;

    friend bool operator==(const BattleCardContent &, const BattleCardContent &) = default;
};
