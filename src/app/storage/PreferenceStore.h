#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Typed key-value preferences in an INI file. INI keeps no types, so each getter
// converts back to the type it was written with; absent or unconvertible keys read
// as std::nullopt. Every write is synced at once (QSettings replaces the file atomically).
// A file that cannot be read as preferences is moved aside to "<file>.bad" on opening, so
// that the first write does not replace it; the store then starts empty.
class PreferenceStore {
public:
    explicit PreferenceStore(const QString &iniPath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    [[nodiscard]] bool contains(const QString &key) const;

    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const;
    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const;

    // Each returns false when the file could not be written.
    bool setBool(const QString &key, bool value);
    bool setDouble(const QString &key, double value);
    bool setInt(const QString &key, qint64 value);
    bool setString(const QString &key, const QString &value);
    bool setStringList(const QString &key, const QStringList &value);
    bool remove(const QString &key);

    [[nodiscard]] QString path() const;

    // While held, every write fails and leaves the file as it is (the ledger could not be
    // loaded, and nothing is to be written on top of that).
    void holdWrites() { m_writesHeld = true; }
    // The ledger was put right (the recovery screen): writes go through again.
    void releaseWrites() { m_writesHeld = false; }
    [[nodiscard]] bool writesHeld() const { return m_writesHeld; }

private:
    bool write(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> m_settings;
    bool m_writesHeld = false;
};
