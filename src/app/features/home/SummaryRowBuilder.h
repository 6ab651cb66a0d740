#pragma once

#include "features/home/HomeTexts.h"
#include "features/home/SummaryRow.h"
#include "session/WorkStatsModel.h"

#include <QColor>
#include <QList>

#include <optional>

// The bodies of the settlement and the slacking bill as typed rows. Texts come from the
// shared formatters, colours from the theme.
class SummaryRowBuilder {
public:
    // One line: label left in grey, value right; bold values are drawn in colour, plain ones
    // in the default text colour.
    [[nodiscard]] static SummaryRow buildSummaryRow(const QString &label, const QString &value,
                                                    const std::optional<QColor> &colour, bool bold);
    // Amounts in format's currency: bare numbers in the settlement, signed in the bill.
    [[nodiscard]] static QList<SummaryRow> settlement(const WorkStatsModel &stats,
                                                      const TextLookup &table,
                                                      const CurrencyFormat &format = {});
    [[nodiscard]] static QList<SummaryRow> bill(Duration fish, double fishValue,
                                                const QList<HomeEquivalent> &items,
                                                double todayEarnings, const TextLookup &table,
                                                const CurrencyFormat &format = {});
};
