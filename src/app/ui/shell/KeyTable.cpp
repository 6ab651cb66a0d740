/*
 * Keeps a fixed list of actions with their key sequences and derives the texts for QML and for
 * tooltips from it. Each lookup goes through sequence(), so a changed entry shows up everywhere at
 * once.
 */
#include "ui/shell/KeyTable.h"

#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"

KeyTable::KeyTable(LocaleProvider *locale, QObject *parent) : QObject(parent), m_locale(locale) {}

const QList<KeyTable::Entry> &KeyTable::entries()
{
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const QList<Entry> table{
        {QStringLiteral("focusWork"), QKeySequence(Qt::Key_W)},
        {QStringLiteral("startFishing"), QKeySequence(Qt::Key_S)},
        {QStringLiteral("clockOut"), QKeySequence(Qt::CTRL | Qt::Key_E)},
        {QStringLiteral("settings"), QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {QStringLiteral("back"), QKeySequence(Qt::Key_Escape)},
        {QStringLiteral("quit"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    return table;
}

QKeySequence KeyTable::sequence(const QString &action)
{
    for (const Entry &entry : entries()) {
        if (entry.action == action)
            return entry.sequence;
    }
    // An empty sequence turns into an empty text, by which hint() recognises an unknown action.
    return {};
}

QString KeyTable::portableText(const QString &action)
{
    return sequence(action).toString(QKeySequence::PortableText);
}

QString KeyTable::shownText(const QString &action)
{
    return sequence(action).toString(QKeySequence::NativeText);
}

QString KeyTable::hint(const QString &text, const QString &action) const
{
    const QString keys = shownText(action);
    if (keys.isEmpty())
        return text;
    const TextTable &table = m_locale ? m_locale->table() : TextTable::english();
    // The inner call fills in the button's text, the outer one the keys; the translated pattern
    // decides their order and punctuation.
    return TextTable::fillAll(TextTable::fillAll(table.text(QStringLiteral("shortcutHint")),
                                                 QStringLiteral("{text}"), text),
                              QStringLiteral("{key}"), keys);
}
