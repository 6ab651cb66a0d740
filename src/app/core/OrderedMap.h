#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// Key-value pairs that keep their insertion order (QVariantMap sorts its keys), for
// records whose field order is part of the contract and for telemetry event data.
using OrderedMap = QList<std::pair<QString, QVariant>>;
