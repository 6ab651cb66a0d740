#pragma once

#include <QList>
#include <QString>

#include <optional>

// A currency amounts are shown in. Amounts are never converted: the currency only decides
// the sign and how many decimals are written.
struct Currency {
    QString code;   // ISO 4217: "USD"
    QString symbol; // unambiguous among the supported ones, except "¥" for both CNY and JPY
    int decimals = 2;
    // Written as the app always wrote yuan: the sign, then the digits with "." and no grouping,
    // whatever the locale. Only the default currency, so that its texts never change.
    bool plain = false;

    // The default, in every language: the yuan, "¥".
    [[nodiscard]] static Currency yuan();
    // Every currency the user may choose, the default first.
    [[nodiscard]] static const QList<Currency> &supported();
    // The supported currency of that code, else nothing.
    [[nodiscard]] static std::optional<Currency> find(const QString &code);

    friend bool operator==(const Currency &, const Currency &) = default;
};
