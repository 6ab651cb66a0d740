/*
 * Starts the program at login through a desktop file in the user's autostart directory. That file
 * is the only record of the setting: isEnabled() reads it afresh on each call, and setEnabled()
 * writes the text built by entry() or removes the file. m_error describes the last setEnabled()
 * alone.
 */
#include "platform/XdgAutostart.h"

#include "core/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kFileName = QStringLiteral(QUILLO_APP_ID ".desktop");

// The value of key in the [Desktop Entry] group; empty when absent.
QString entryValue(const QByteArray &text, const QByteArray &key)
{
    bool inEntry = false;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // Any other group header ends the entry, so an Exec under a later group is not taken
            // for this one.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry)
            continue;
        // The first "=" splits the line, so "Exec=app --a=b" gives "app --a=b". The first match
        // wins, and "Name[zh_CN]" does not match "Name".
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed() == key)
            return QString::fromUtf8(line.mid(eq + 1).trimmed());
    }
    return {};
}

} // namespace

XdgAutostart::XdgAutostart(QString configHome, QString program, QObject *parent)
    : LoginStart(parent), m_configHome(configHome.isEmpty() ? defaultConfigHome() : configHome),
      m_program(program.isEmpty() ? QCoreApplication::applicationFilePath() : program)
{}

QString XdgAutostart::defaultConfigHome()
{
    // XDG base directories ignore a relative value.
    const QString fromEnv = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!fromEnv.isEmpty() && QDir::isAbsolutePath(fromEnv))
        return fromEnv;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString XdgAutostart::filePath() const
{
    return m_configHome + QStringLiteral("/autostart/") + kFileName;
}

QString XdgAutostart::execArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString out = argument;
    // An empty argument has to be written as "", or it would vanish from the command line.
    bool quote = out.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    if (quote) {
        QString quoted;
        for (const QChar c : argument) {
            // Inside double quotes these four characters need a backslash of their own.
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        out = u'"' + quoted + u'"';
    }
    // Field codes start with "%"; then the line is a string value, where "\" escapes.
    out.replace(u'%', QStringLiteral("%%"));
    // Backslashes are doubled before the next two lines add their own, which must stay single. The
    // name a$b is quoted as "a\$b" and ends up in the file as "a\\$b"; 100% needs no quotes and
    // becomes 100%%.
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'\n', QStringLiteral("\\n"));
    out.replace(u'\t', QStringLiteral("\\t"));
    return out;
}

QByteArray XdgAutostart::entry(const QString &program)
{
    // The option is added after the quoting, so it stays an argument separate from the program's
    // path.
    const QString exec = execArgument(program) + QStringLiteral(" --minimized");
    QByteArray out;
    out += "[Desktop Entry]\n";
    out += "Type=Application\n";
    out += "Name=Quillo\n";
    out += "Name[zh_CN]=Quillo计时器\n";
    out += "Comment=Starts Quillo in the tray when you log in\n";
    out += "Comment[zh_CN]=登录时在托盘中启动 Quillo\n";
    out += "Exec=" + exec.toUtf8() + '\n';
    out += "Icon=" QUILLO_APP_ID "\n";
    out += "Terminal=false\n";
    out += "X-GNOME-Autostart-enabled=true\n";
    return out;
}

bool XdgAutostart::isEnabled() const
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Caps what a huge file can cost; keys past 64 KiB are not seen.
    const QByteArray text = file.read(64 * 1024);
    if (!text.contains("[Desktop Entry]") || entryValue(text, "Exec").isEmpty())
        return false;
    // Hidden=true is how a desktop file counts as deleted. An absent key gives an empty string and
    // passes.
    if (entryValue(text, "Hidden").compare(u"true", Qt::CaseInsensitive) == 0)
        return false;
    // Only an explicit "false", in any case, switches the entry off; without the key it is on.
    return entryValue(text, "X-GNOME-Autostart-enabled").compare(u"false", Qt::CaseInsensitive) !=
           0;
}

bool XdgAutostart::setEnabled(bool on)
{
    m_error.clear();
    const QString path = filePath();
    bool ok = true;
    if (on) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            m_error = QStringLiteral("cannot create %1").arg(QFileInfo(path).absolutePath());
            ok = false;
        } else {
            // QSaveFile writes to a temporary file and replaces the target in commit(), so a
            // failed write leaves the earlier entry whole.
            QSaveFile file(path);
            const QByteArray text = entry(m_program);
            ok =
                file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
            if (!ok)
                m_error = file.errorString();
        }
    } else if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        // exists() follows links and is false for a dangling one, hence the extra isSymLink()
        // test. With nothing at the path, switching off succeeds without doing anything.
        QFile file(path);
        ok = file.remove();
        if (!ok)
            m_error = file.errorString();
    }
    if (!ok)
        qCWarning(lcPlatform).noquote() << "setStartAtLogin failed:" << path << m_error;
    // Sent on failure as well, so listeners can read the state back from the file.
    emit changed();
    return ok;
}
