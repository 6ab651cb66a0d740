#pragma once

#include "ui/shell/Pages.h"

#include <QHash>
#include <QString>
#include <QUrl>

// Where each page's file sits in the QML module. The shell only looks pages up; the
// composition root, which knows every feature folder, fills the table once.
class PageTable {
public:
    // Sets the page's file, replacing an earlier one.
    void add(Pages::Page page, const QUrl &file);
    // The page's file; empty for a page not in the table.
    [[nodiscard]] QUrl url(Pages::Page page) const;
    // The page's type name ("ConfigPage"), as error tracking records it; empty for a value
    // that names no page.
    [[nodiscard]] static QString name(Pages::Page page);

private:
    QHash<Pages::Page, QUrl> m_files;
};
