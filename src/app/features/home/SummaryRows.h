#pragma once

#include "features/home/HomeFormat.h"
#include "session/WorkStatsModel.h"

#include <QColor>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The bodies of the settlement dialog and the slacking bill, as row maps with "kind"
// ("heading", "row", "divider", "line", "note"), "label", "value", "labelColor",
// "valueColor" and "bold". Texts come from the shared formatters, colours from the theme.
class SummaryRows {
public:
    // One line: label left in grey, value right; bold values are larger and drawn in
    // colour, plain ones in the default text colour.
    [[nodiscard]] static QVariantMap buildSummaryRow(const QString &label, const QString &value,
                                                     const std::optional<QColor> &colour,
                                                     bool bold);
    [[nodiscard]] static QVariantList settlement(const WorkStatsModel &stats,
                                                 const TextLookup &table);
    [[nodiscard]] static QVariantList bill(Duration fish, double fishValue,
                                           const QList<HomeEquivalent> &items, double todayEarnings,
                                           const TextLookup &table);
};
