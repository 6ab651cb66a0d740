#include "core/CurrencyFormat.h"

#include "core/MoneyFormat.h"

namespace {

// What the locale writes before and after the digits of value, the symbol in its place.
void split(const QLocale &numbers, double value, const QString &symbol, QString &before,
           QString &after)
{
    // A stand-in symbol, so that a symbol holding a digit cannot be taken for the amount.
    const QString marker = QStringLiteral("\u00A4");
    const QString probe = numbers.toCurrencyString(value, marker, 0);
    const QString one = numbers.toString(1);
    const qsizetype at = probe.indexOf(one);
    if (at < 0) {
        before = (value < 0 ? numbers.negativeSign() : QString()) + symbol;
        after.clear();
        return;
    }
    before = probe.left(at).replace(marker, symbol);
    after = probe.mid(at + one.size()).replace(marker, symbol);
}

} // namespace

CurrencyFormat::CurrencyFormat(const Currency &currency, const QLocale &numbers)
    : m_currency(currency),
      m_numbers(numbers.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                 : numbers)
{
    if (m_currency.plain)
        return;
    split(m_numbers, 1.0, symbol(), m_before, m_after);
    split(m_numbers, -1.0, symbol(), m_negativeBefore, m_negativeAfter);
    // Qt writes many locales' negative money the accountant's way, "($1.00)"; a running total
    // reads better with the locale's minus sign in front.
    if (m_negativeBefore.startsWith(u'(') && m_negativeAfter.endsWith(u')')) {
        m_negativeBefore = m_numbers.negativeSign() + m_before;
        m_negativeAfter = m_after;
    }
}

int CurrencyFormat::placesFor(int decimals) const
{
    return m_currency.decimals == 0 ? 0 : decimals;
}

QString CurrencyFormat::money(double amount, int decimals) const
{
    if (m_hidden)
        return m_currency.plain ? symbol() + MoneyFormat::hidden()
                                : m_before + MoneyFormat::hidden() + m_after;
    if (m_currency.plain)
        return symbol() + MoneyFormat::fixed(amount, decimals);
    const QString plain = MoneyFormat::fixed(amount, placesFor(decimals));
    if (plain.startsWith(u'-'))
        return m_negativeBefore + localDigits(plain.mid(1)) + m_negativeAfter;
    return m_before + localDigits(plain) + m_after;
}

QString CurrencyFormat::number(double amount, int decimals) const
{
    if (m_hidden)
        return MoneyFormat::hidden();
    if (m_currency.plain)
        return MoneyFormat::fixed(amount, decimals);
    const QString plain = MoneyFormat::fixed(amount, placesFor(decimals));
    if (plain.startsWith(u'-'))
        return m_numbers.negativeSign() + localDigits(plain.mid(1));
    return localDigits(plain);
}

QString CurrencyFormat::localDigits(const QString &plain) const
{
    const qsizetype point = plain.indexOf(u'.');
    const QString whole = point < 0 ? plain : plain.left(point);
    bool ok = false;
    const qulonglong value = whole.toULongLong(&ok);
    // The locale's grouping (thousands, Indian lakhs, none below 10000 in Spanish) and digits.
    QString out = ok ? m_numbers.toString(value) : whole;
    if (point < 0)
        return out;
    out += m_numbers.decimalPoint();
    const QString fraction = plain.mid(point + 1);
    if (m_numbers.zeroDigit() == u"0")
        return out + fraction;
    for (const QChar digit : fraction)
        out += m_numbers.toString(digit.digitValue());
    return out;
}
