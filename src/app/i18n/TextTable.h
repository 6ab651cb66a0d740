#pragma once

#include "storage/DatabaseFailure.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>

// Every text the application shows, by key, in Chinese and in English. Fixed at build
// time. Placeholders ({n}, {m}, {p}, {a}, {b}) are filled by the helpers below.
class TextTable {
public:
    [[nodiscard]] static const TextTable &chinese();
    [[nodiscard]] static const TextTable &english();
    [[nodiscard]] static const TextTable &forZh(bool isZh);

    // Keys in table order.
    [[nodiscard]] const QStringList &keys() const { return m_keys; }
    [[nodiscard]] bool contains(const QString &key) const { return m_texts.contains(key); }
    // The text of key; an unknown key comes back as itself, so a gap shows on screen.
    [[nodiscard]] QString text(const QString &key) const;
    // Every key with its text, for QML bindings (LocaleProvider.texts.home).
    [[nodiscard]] const QVariantMap &texts() const { return m_map; }
    // For screens that keep their own fallback for a key outside the tables.
    [[nodiscard]] QString textOr(const QString &key, const QString &fallback) const;

    // Plain text replacement of every occurrence / of the first occurrence only.
    [[nodiscard]] static QString fillAll(QString text, const QString &placeholder,
                                         const QString &value);
    [[nodiscard]] static QString fillFirst(QString text, const QString &placeholder,
                                           const QString &value);

    // streakDays with {n} = days.
    [[nodiscard]] QString streakDays(qint64 days) const;
    // fishLine with {m} = whole minutes and {p} = whole percent.
    [[nodiscard]] QString fishLine(qint64 minutes, qint64 percent) const;
    // databaseOpenFailed or databaseReadFailed with {f} = the file and {e} = SQLite's words;
    // empty when nothing failed.
    [[nodiscard]] QString databaseFailure(const DatabaseFailure &failure) const;
    // achievementProgress with {a} = unlocked and {b} = total (first occurrence each).
    [[nodiscard]] QString achievementProgress(qint64 unlocked, qint64 total) const;

private:
    explicit TextTable(const QList<std::pair<QString, QString>> &entries);

    QStringList m_keys;
    QHash<QString, QString> m_texts;
    QVariantMap m_map;
};
