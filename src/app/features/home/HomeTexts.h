#pragma once

#include "core/CurrencyFormat.h"
#include "core/Money.h"
#include "session/WorkStatus.h"

#include <QList>
#include <QString>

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

// The home screen's own texts and figures, built from the shared formatters of core/
// (money, durations, percentages). Pure functions; colours are chosen by the view models
// from the theme.
class HomeTexts {
public:
    // "¥123.46", or "¥ ......" in privacy mode (in the currency of format).
    [[nodiscard]] static QString money(bool privacy, double amount,
                                       const CurrencyFormat &format = {});
    // The status word: working, slacking, or not started.
    [[nodiscard]] static QString statusText(WorkStatus status, const TextLookup &table);
    // "TODAY · Today's Earnings" / "今日 · 今日收入".
    [[nodiscard]] static QString todayLabel(const TextLookup &table);
    // "Hourly rate ¥57 · Worked 2h5m": the configured rate, hidden in privacy mode.
    [[nodiscard]] static QString wageLine(bool privacy, double hourlyRate, Duration worked,
                                          const TextLookup &table,
                                          const CurrencyFormat &format = {});
    // The remaining time in the table's unit words: "3 h 5 min".
    [[nodiscard]] static QString remainText(Duration d, const TextLookup &table);
    // Slacking share of today's time, 0..100, halves away from zero.
    [[nodiscard]] static int fishPercent(Duration work, Duration fish);
    [[nodiscard]] static QString fishLine(Duration work, Duration fish, const TextLookup &table);

    [[nodiscard]] static bool goalReached(std::optional<double> goal, double earnings);
    // 0..999, rounded; 0 without a positive goal.
    [[nodiscard]] static int goalPercent(std::optional<double> goal, double earnings);
    [[nodiscard]] static QString goalText(std::optional<double> goal, double earnings,
                                          const TextLookup &table,
                                          const CurrencyFormat &format = {});

    // Ledger row 2: "≈ 2 Milk Teas", "—" when nothing is bought, masked in privacy mode.
    [[nodiscard]] static QString equivalentValue(bool privacy, const QList<HomeEquivalent> &items,
                                                 const TextLookup &table);
    [[nodiscard]] static QString streakText(int streak, const TextLookup &table);
};
