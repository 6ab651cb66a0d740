#pragma once

#include "core/Currency.h"

#include <QLocale>
#include <QString>

// Amounts written in a currency the way a locale writes money: where the sign goes, the group
// and decimal separators. The digits come from MoneyFormat::fixed, so rounding stays exact
// (ties away from zero). The default currency is written as MoneyFormat::yuan writes it.
class CurrencyFormat {
public:
    // The yuan, as always.
    CurrencyFormat() : CurrencyFormat(Currency::yuan(), QLocale::c()) {}
    // The C locale counts as American English.
    CurrencyFormat(const Currency &currency, const QLocale &numbers);

    [[nodiscard]] const Currency &currency() const { return m_currency; }
    [[nodiscard]] const QString &symbol() const { return m_currency.symbol; }
    [[nodiscard]] const QLocale &numbers() const { return m_numbers; }

    // "$1,234.56", "1.234,56 €", "¥1,235" (yen: no decimals, whatever is asked), "¥1234.56".
    [[nodiscard]] QString money(double amount, int decimals = 2) const;
    // The same without the sign: "1,234.56", "-1.234,56", "1234.56".
    [[nodiscard]] QString number(double amount, int decimals = 2) const;
    // Privacy: every amount is written as MoneyFormat::hidden(), the sign where it stands.
    void setHidden(bool hidden) { m_hidden = hidden; }
    [[nodiscard]] bool hidden() const { return m_hidden; }

private:
    [[nodiscard]] int placesFor(int decimals) const;
    // "1234.56" (digits and ".") in the locale's digits and separators.
    [[nodiscard]] QString localDigits(const QString &plain) const;

    Currency m_currency;
    QLocale m_numbers;
    bool m_hidden = false;
    // Around the digits of a positive and of a negative amount.
    QString m_before, m_after, m_negativeBefore, m_negativeAfter;
};
