#pragma once

#include "core/Money.h"
#include "session/WorkStatsModel.h"
#include "session/WorkStatus.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

// The text of a key in the table of the current language.
using TextLookup = std::function<QString(const QString &key)>;

// One thing today's slacking money would buy: the item's text key, how many, unit price.
struct HomeEquivalent {
    QString key;
    int count = 0;
    double price = 0.0;
};

// The home screen's texts, figures and colour rules, shared by its dialogs. Pure functions:
// every shown string of the home screen is built here so that tests can reach it.
class HomeFormat {
public:
    // Colours that carry meaning.
    static QColor green() { return QColor(0x3D, 0xDC, 0x97); }
    static QColor orange() { return QColor(0xF2, 0xA6, 0x5A); }
    static QColor gold() { return QColor(0xE7, 0xC8, 0x73); }
    static QColor grey() { return QColor(0x98, 0xA1, 0xAD); }
    static QColor nearWhite() { return QColor(0xF3, 0xF5, 0xF8); }
    static QColor focusInk() { return QColor(0x04, 0x16, 0x0F); }
    static QColor fishInk() { return QColor(0x20, 0x13, 0x06); }
    // colour at alpha (0..1), for the tinted button fill and border.
    [[nodiscard]] static QColor tint(const QColor &colour, double alpha);

    // "hh:mm:ss", each at least two digits; hours are not capped.
    [[nodiscard]] static QString _formatDuration(Duration d);
    // "45m", "2h5m".
    [[nodiscard]] static QString _compactDuration(Duration d);
    // "3:30", "0:59": hours unpadded, minutes two digits.
    [[nodiscard]] static QString _clockLabel(Duration d);
    // "45 min", "3 h 5 min" in the table's units.
    [[nodiscard]] static QString _remainText(Duration d, const TextLookup &table);
    // "¥123.46", or "¥ ······" in privacy mode.
    [[nodiscard]] static QString _money(bool privacy, double amount);
    [[nodiscard]] static QString _getStatusText(WorkStatus status, const TextLookup &table);
    // One line of a dialog: label left in grey, value right; bold values are larger and
    // drawn in colour, plain ones in the default text colour.
    [[nodiscard]] static QVariantMap _buildSummaryRow(const QString &label, const QString &value,
                                                      const std::optional<QColor> &colour,
                                                      bool bold);

    // Fixed-point text of the exact binary value, ties rounded away from zero.
    // Non-finite values count as 0.
    [[nodiscard]] static QString fixed(double amount, int decimals);

    [[nodiscard]] static QColor statusColour(WorkStatus status);
    // "TODAY · " + the todayEarnings text.
    [[nodiscard]] static QString todayLabel(const TextLookup &table);
    // "Per hour ¥57 · Worked 2h5m".
    [[nodiscard]] static QString wageLine(bool privacy, double avgWage, Duration worked,
                                          const TextLookup &table);
    // Slacking share of today's time, 0..100, halves away from zero.
    [[nodiscard]] static int fishPercent(Duration work, Duration fish);
    [[nodiscard]] static QString fishLine(Duration work, Duration fish, const TextLookup &table);

    [[nodiscard]] static bool goalReached(std::optional<double> goal, double earnings);
    // 0..999, rounded; 0 without a positive goal.
    [[nodiscard]] static int goalPercent(std::optional<double> goal, double earnings);
    [[nodiscard]] static QString goalText(std::optional<double> goal, double earnings,
                                          const TextLookup &table);

    // Ledger row 2: "≈ 2 Milk Teas", "—" when nothing is bought, masked in privacy mode.
    [[nodiscard]] static QString equivalentValue(bool privacy, const QList<HomeEquivalent> &items,
                                                 const TextLookup &table);
    [[nodiscard]] static QString streakText(int streak, const TextLookup &table);

    // The settlement dialog's body and the slacking bill's body, as row maps with "kind"
    // ("heading", "row", "divider", "line", "note") and the fields _buildSummaryRow fills.
    [[nodiscard]] static QVariantList settlementRows(const WorkStatsModel &stats,
                                                     const TextLookup &table);
    [[nodiscard]] static QVariantList billRows(Duration fish, double fishValue,
                                               const QList<HomeEquivalent> &items,
                                               double todayEarnings, const TextLookup &table);

    // The table's text, or fallback when the table lacks the key.
    [[nodiscard]] static QString textOr(const TextLookup &table, const QString &key,
                                        const QString &fallback);
};
