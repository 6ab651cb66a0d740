#pragma once

#include <QString>

// Tells the user, before any screen exists, why this start cannot go on: on standard error
// and in a small window with a Quit button. Returns the exit code (1).
namespace StartProblem {

// key: the text table's key of the message, {f} filled with detail. dataDir: where the
// preferences say which language the user chose (read only).
int show(const QString &key, const QString &detail, const QString &dataDir);

} // namespace StartProblem
