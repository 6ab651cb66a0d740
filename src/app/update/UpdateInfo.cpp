/*
 * Builds an UpdateInfo from a manifest's JSON object and judges whether a package address can be
 * opened. Text keys go through textForm, which accepts a value of any type; number keys go through
 * numberForm, whose refusal rejects the whole manifest. The address is not checked during parsing,
 * so callers have to ask isPackageAddress themselves.
 */
#include "update/UpdateInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>
#include <QUrl>

#include <cmath>

namespace {

bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// The value under key, or under fallbackKey when key is absent or null.
QJsonValue valueOr(const QJsonObject &object, const QString &key, const QString &fallbackKey)
{
    const QJsonValue value = object.value(key);
    return isAbsent(value) ? object.value(fallbackKey) : value;
}

QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    // toInteger() answers 0 for a fraction, so 1.5 fails the comparison and is written as "1.5",
    // while 7.0 passes and becomes "7".
    case QJsonValue::Double:
        // Integers keep their exact digits; other numbers use the shortest round-trip form.
        if (const qint64 whole = value.toInteger(); double(whole) == value.toDouble())
            return QString::number(whole);
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

// Absent or null gives 0; a number is truncated toward zero; anything else is no number.
std::optional<qint64> numberForm(const QJsonValue &value)
{
    if (isAbsent(value))
        return 0;
    if (!value.isDouble())
        return std::nullopt;
    const double truncated = std::trunc(value.toDouble());
    // 2^63 itself does not fit; the limits are exact powers of two as doubles.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
        return std::nullopt;
    const qint64 whole = value.toInteger(qint64(truncated));
    return double(whole) == truncated ? whole : qint64(truncated);
}

} // namespace

std::optional<UpdateInfo> UpdateInfo::fromJson(const QJsonObject &object, QString *error)
{
    UpdateInfo info;
    info.versionName = textForm(object.value(QLatin1String("version_name")));
    // Only an absent or null file_url falls back to url; an empty string still wins.
    info.url = textForm(valueOr(object, QStringLiteral("file_url"), QStringLiteral("url")));
    info.updateDesc =
        textForm(valueOr(object, QStringLiteral("update_desc"), QStringLiteral("updateDesc")));
    info.sha256 = textForm(object.value(QLatin1String("sha256"))).trimmed();

    const auto number = [&](const char *key, qint64 &field) {
        const QJsonValue value = object.value(QLatin1String(key));
        const std::optional<qint64> parsed = numberForm(value);
        if (!parsed && error)
            *error = QStringLiteral("manifest field \"%1\" is not a number: %2")
                         .arg(QLatin1String(key), textForm(value));
        field = parsed.value_or(0);
        return parsed.has_value();
    };
    // Stops at the first bad key, so *error names version_code when both are bad.
    if (!number("version_code", info.versionCode) || !number("file_size", info.fileSize))
        return std::nullopt;
    return info;
}

bool UpdateInfo::isPackageAddress(const QString &url)
{
    // StrictMode rejects malformed text that the default mode would repair. A relative
    // "quillo.apk" parses, but fails below for want of a scheme.
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == u"https" || scheme == u"http") &&
           !parsed.host().isEmpty();
}
