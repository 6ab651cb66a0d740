/*
 * Looks up page files and turns page values into names.
 */
#include "ui/shell/PageTable.h"

#include <QMetaEnum>

void PageTable::add(Pages::Page page, const QUrl &file)
{
    m_files.insert(page, file);
}

QUrl PageTable::url(Pages::Page page) const
{
    return m_files.value(page);
}

QString PageTable::name(Pages::Page page)
{
    // valueToKey() gives null for an unknown value, which becomes an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<Pages::Page>().valueToKey(page));
}
