#pragma once

#include <QString>
#include <QStringList>

// What the user asked for on the command line, read before any window or display is touched:
// --help and --version answer on standard output, a wrong argument gets one line on standard
// error and exit code 2. Qt's own options (-platform, -reverse, ...) are not taken from the
// user's arguments: the app is configured through its environment variables instead.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    bool minimized = false;
    // The answer for Help and Version, the one-line error for Error.
    QString output;

    // The exit code when the program ends without running: 0 for an answer, 2 for an error.
    [[nodiscard]] int exitCode() const { return action == Action::Error ? 2 : 0; }

    // args without the program name. dataDir is the folder shown in the help text.
    [[nodiscard]] static CommandLine parse(const QStringList &args, const QString &program,
                                           const QString &version, const QString &dataDir);
    [[nodiscard]] static QString usage(const QString &program, const QString &dataDir);
};
