#include "storage/PreferenceStore.h"

#include "core/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>

namespace {
// Marks a stored list so that a one-item list and a plain text stay apart.
const QString kListPrefix = QStringLiteral("@List:");
} // namespace

namespace {
// QSettings reads nearly any bytes as INI without complaint and would write back only what
// it understood; what we write is UTF-8 text that it parses cleanly.
bool readableAsPreferences(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes); // decodes only when it becomes a QString
    if (utf8.hasError())
        return false;
    return QSettings(path, QSettings::IniFormat).status() == QSettings::NoError;
}

// QSettings replaces the file keeping the mode it finds; a new file would get the system's
// default (readable by everyone), so the first write makes it for its owner alone.
void createPrivate(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        qCWarning(lcStorage).noquote()
            << QStringLiteral("Cannot create %1: %2").arg(path, file.errorString());
}
} // namespace

PreferenceStore::PreferenceStore(const QString &iniPath)
{
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    if (!readableAsPreferences(iniPath)) {
        const QString aside = iniPath + QStringLiteral(".bad");
        QFile::remove(aside);
        if (QFile::rename(iniPath, aside))
            qCWarning(lcStorage).noquote()
                << QStringLiteral("Preferences %1 cannot be read; moved aside to %2")
                       .arg(iniPath, aside);
        else
            m_writesHeld = true; // never rewritten in place
        if (m_writesHeld)
            qCWarning(lcStorage).noquote()
                << QStringLiteral("Preferences %1 cannot be read nor moved aside; nothing will "
                                  "be written to it")
                       .arg(iniPath);
    }
    m_settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::contains(const QString &key) const
{
    return m_settings->contains(key);
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return std::nullopt;
    const QString text = v.toString().trimmed().toLower();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return std::nullopt;
}

std::optional<double> PreferenceStore::getDouble(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<qint64> PreferenceStore::getInt(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 i = v.toString().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return i;
}

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.userType() == QMetaType::QStringList)
        return std::nullopt;
    return v.toString();
}

std::optional<QStringList> PreferenceStore::getStringList(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return std::nullopt;
    QStringList list = v.toStringList();
    // Written as [marker, items...]; see setStringList.
    if (list.isEmpty() || list.first() != kListPrefix)
        return std::nullopt;
    list.removeFirst();
    return list;
}

bool PreferenceStore::setBool(const QString &key, bool value)
{
    return write(key, value);
}

bool PreferenceStore::setDouble(const QString &key, double value)
{
    // Shortest text that reads back as the same double.
    return write(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

bool PreferenceStore::setInt(const QString &key, qint64 value)
{
    return write(key, QString::number(value));
}

bool PreferenceStore::setString(const QString &key, const QString &value)
{
    return write(key, value);
}

bool PreferenceStore::setStringList(const QString &key, const QStringList &value)
{
    // QSettings writes an empty list as @Invalid() and a one-item list as plain text;
    // a leading marker keeps every list a list of two or more entries on disk.
    QStringList stored{kListPrefix};
    stored += value;
    return write(key, stored);
}

bool PreferenceStore::remove(const QString &key)
{
    if (m_writesHeld)
        return false;
    createPrivate(m_settings->fileName());
    m_settings->remove(key);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString PreferenceStore::path() const
{
    return m_settings->fileName();
}

bool PreferenceStore::write(const QString &key, const QVariant &value)
{
    if (m_writesHeld)
        return false;
    // The same text again would rewrite the file byte for byte and wait for the disk (a
    // start of the day rewrites its check-in this way): the file is left as it is.
    const QVariant stored = m_settings->value(key);
    const bool list = value.userType() == QMetaType::QStringList;
    if (stored.isValid() && (stored.userType() == QMetaType::QStringList) == list &&
        (list ? stored.toStringList() == value.toStringList()
              : stored.toString() == value.toString()))
        return m_settings->status() == QSettings::NoError;
    createPrivate(m_settings->fileName());
    m_settings->setValue(key, value);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
