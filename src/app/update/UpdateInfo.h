#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

// The parsed update manifest.
struct UpdateInfo {
    Q_GADGET
    Q_PROPERTY(QString versionName MEMBER versionName)
    Q_PROPERTY(qint64 versionCode MEMBER versionCode)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString updateDesc MEMBER updateDesc)
    Q_PROPERTY(qint64 fileSize MEMBER fileSize)
    Q_PROPERTY(QString sha256 MEMBER sha256)
public:
    QString versionName;
    qint64 versionCode = 0;
    QString url; // package address
    QString updateDesc;
    qint64 fileSize = 0; // bytes; 0 when unknown
    QString sha256;      // hex digest of the package; empty when the manifest gives none

    // Text fields take the text form of any value; number fields take integers or floating
    // values truncated toward zero. Any other value under a number key fails the whole manifest:
    // the answer is empty and *error (when given) says which key.
    [[nodiscard]] static std::optional<UpdateInfo> fromJson(const QJsonObject &object,
                                                            QString *error = nullptr);

    // Only absolute http(s) addresses with a host may be handed to the platform to open.
    [[nodiscard]] static bool isPackageAddress(const QString &url);

    bool operator==(const UpdateInfo &) const = default;
};
