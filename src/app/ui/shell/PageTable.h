#pragma once

#include <QString>
#include <QUrl>

// Every screen the shell can show or push, by type name: the one place that knows where a
// page's file sits in the QML module.
class PageTable {
public:
    // The page's file, e.g. "ConfigPage" -> qrc:/qt/qml/Quillo/features/config/ConfigPage.qml;
    // empty for a name that is not in the table.
    [[nodiscard]] static QUrl url(const QString &page);
};
