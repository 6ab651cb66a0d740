#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The ledger's tables by version: what a file holds is recognised before anything is written
// to it, and a file of ours is brought to the current version one step per version, under the
// caller's transaction.
namespace LedgerSchema {

constexpr int kVersion = 5;

// What a file holds. Ours: exactly the tables of the version it names. Newer: a later version
// that still holds our configuration and day tables as we know them (read, never written).
// Anything else is another program's file, whatever its user_version says.
enum class Shape { Empty, Ours, Newer, Foreign };

[[nodiscard]] int userVersion(const QSqlDatabase &db);
[[nodiscard]] Shape recognise(const QSqlDatabase &db, int version);

// From `from` (0 for an empty file) to kVersion, every row kept. lastWrittenMs: when the file
// was last written before this start, for a version-2 session row.
void upgrade(const QSqlDatabase &db, int from, std::optional<qint64> lastWrittenMs);

// The steps, each from the version before.
void create(const QSqlDatabase &db);
void addSession(const QSqlDatabase &db);                                          // 1 -> 2
void addSessionBoot(const QSqlDatabase &db, std::optional<qint64> lastWrittenMs); // 2 -> 3
void addSessionAway(const QSqlDatabase &db);                                      // 3 -> 4
void addIntervals(const QSqlDatabase &db);                                        // 4 -> 5

} // namespace LedgerSchema
