#pragma once

#include <QMetaType>
#include <QVariant>

// Type tests for values read from the database and from key-value maps, where an integer
// column and a REAL column must not be confused.
namespace VariantTypes {

[[nodiscard]] inline bool isInteger(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

[[nodiscard]] inline bool isNumber(const QVariant &v)
{
    const int id = v.metaType().id();
    return isInteger(v) || id == QMetaType::Double || id == QMetaType::Float;
}

} // namespace VariantTypes
