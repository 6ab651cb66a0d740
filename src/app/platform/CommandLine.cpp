/*
 * Turns the argument list into a plain value that says whether to run or what text to show
 * instead; nothing here prints or exits. The scan goes left to right: the tray switch is only
 * noted and the scan goes on, while a help, version or unrecognised argument fills in the text and
 * ends it. An empty list yields a normal run.
 */
#include "platform/CommandLine.h"

QString CommandLine::usage(const QString &program, const QString &dataDir)
{
    // Both values go in through one arg call, so a "%2" inside the program name is not replaced in
    // a second pass.
    return QStringLiteral(
               "Usage: %1 [--minimized]\n"
               "Shows live what your working time is worth, while you work and while you slack.\n"
               "\n"
               "Options:\n"
               "  --minimized   start in the tray (minimised where the desktop has no tray)\n"
               "  -h, --help    show this help and exit\n"
               "  --version     show the version and exit\n"
               "\n"
               "Data folder: %2\n"
               "\n"
               "Environment:\n"
               "  QUILLO_DATA_DIR          the data folder (ledger, preferences)\n"
               "  QUILLO_SENTRY_DSN        error-tracking address; empty sends nothing\n"
               "  QUILLO_UPDATE_BASE_URL   update server base address\n"
               "  QUILLO_STORE_URL         store listing opened by \"Rate Us\"\n"
               "  QUILLO_FEEDBACK_ADDRESS  recipient of the feedback mail\n"
               "  QT_QUICK_BACKEND, QSG_RHI_BACKEND  Qt's choice of renderer\n"
               "  QT_QPA_PLATFORM          Qt's display platform (xcb, wayland, ...)\n"
               "  QT_SCALE_FACTOR          Qt's scale of the whole window\n")
        .arg(program, dataDir);
}

CommandLine CommandLine::parse(const QStringList &args, const QString &program,
                               const QString &version, const QString &dataDir)
{
    // The first argument that answers or is wrong decides, as in most command-line tools.
    CommandLine line;
    // Order matters: "--minimized --version" returns Version with minimized set, and "--foo
    // --help" returns Error without reaching the help.
    for (const QString &arg : args) {
        if (arg == u"--minimized") {
            line.minimized = true;
        } else if (arg == u"--help" || arg == u"-h") {
            line.action = Action::Help;
            line.output = usage(program, dataDir);
            return line;
        } else if (arg == u"--version") {
            line.action = Action::Version;
            line.output = program + u' ' + version + u'\n';
            return line;
        } else {
            line.action = Action::Error;
            // Echoed cut short: a pasted page of text is not printed back whole.
            constexpr qsizetype kShown = 80;
            // The ellipsis counts towards the limit: 80 characters are shown as they are, 81
            // become the first 79 plus the ellipsis.
            const QString shown = arg.size() > kShown ? arg.left(kShown - 1) + QChar(0x2026) : arg;
            // The hint has its own arg call and is appended afterwards, so a "%1" typed by the
            // user stays as typed.
            line.output = (arg.startsWith(u'-') ? QStringLiteral("%1: unknown option '%2'")
                                                : QStringLiteral("%1: unexpected argument '%2'"))
                              .arg(program, shown) +
                          QStringLiteral(" (try '%1 --help')\n").arg(program);
            return line;
        }
    }
    return line;
}
