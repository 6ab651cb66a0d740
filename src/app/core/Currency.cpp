#include "core/Currency.h"

Currency Currency::yuan()
{
    return supported().first();
}

const QList<Currency> &Currency::supported()
{
    // Where several dollars share "$", the others carry their country's letters. The yen keeps
    // "¥" beside the yuan: only one of them is ever in use, and both are written so at home.
    static const QList<Currency> all{
        {QStringLiteral("CNY"), QStringLiteral("¥"), 2, true},
        {QStringLiteral("USD"), QStringLiteral("$"), 2},
        {QStringLiteral("EUR"), QStringLiteral("€"), 2},
        {QStringLiteral("GBP"), QStringLiteral("£"), 2},
        {QStringLiteral("JPY"), QStringLiteral("¥"), 0},
        {QStringLiteral("HKD"), QStringLiteral("HK$"), 2},
        {QStringLiteral("TWD"), QStringLiteral("NT$"), 2},
        {QStringLiteral("SGD"), QStringLiteral("S$"), 2},
        {QStringLiteral("AUD"), QStringLiteral("A$"), 2},
        {QStringLiteral("CAD"), QStringLiteral("C$"), 2},
        {QStringLiteral("KRW"), QStringLiteral("₩"), 0},
    };
    return all;
}

std::optional<Currency> Currency::find(const QString &code)
{
    for (const Currency &c : supported())
        if (c.code == code)
            return c;
    return std::nullopt;
}
