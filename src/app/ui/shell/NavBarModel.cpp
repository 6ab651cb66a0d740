/*
 * Holds the navigation bar's tabs in one static list and the index of the tab shown. Lookups by
 * index answer with an empty string outside the list, while currentPage() reads m_currentIndex
 * unchecked: it starts at 0, and select() changes it only to an index inside the list. Colours are
 * read from the theme at each call.
 */
#include "ui/shell/NavBarModel.h"

#include "ui/theme/AppTheme.h"

#include <QFont>

NavBarModel::NavBarModel(QObject *parent) : QObject(parent) {}

// Built on the first call and shared by all models; its order is what the indexes count. The
// settings entry leaves out backdrop, which then takes its default, false.
const QList<NavBarModel::Item> &NavBarModel::items()
{
    // The icon font has one style per glyph, so both states share the glyph and
    // only the colours tell them apart.
    static const QList<Item> list{
        {QStringLiteral("home"), QStringLiteral("home"), QStringLiteral("home"),
         QStringLiteral("home"), Pages::HomePage, true},
        {QStringLiteral("settings"), QStringLiteral("settings"), QStringLiteral("settings"),
         QStringLiteral("settings"), Pages::SettingsPage},
    };
    return list;
}

int NavBarModel::count() const
{
    return static_cast<int>(items().size());
}

Pages::Page NavBarModel::currentPage() const
{
    return items().at(m_currentIndex).content;
}

QString NavBarModel::labelKey(int index) const
{
    return index >= 0 && index < count() ? items().at(index).labelKey : QString();
}

QString NavBarModel::page(int index) const
{
    return index >= 0 && index < count() ? items().at(index).page : QString();
}

QString NavBarModel::icon(int index, bool selected) const
{
    if (index < 0 || index >= count())
        return {};
    return selected ? items().at(index).selectedIcon : items().at(index).icon;
}

QColor NavBarModel::foreground(bool selected)
{
    const AppTheme &theme = AppTheme::shown();
    return selected ? theme.primary : theme.onSurfaceVariant;
}

QColor NavBarModel::background(bool selected)
{
    if (!selected)
        return Qt::transparent;
    return AppTheme::withAlpha(AppTheme::shown().primary, AppTheme::shown().selectedAlpha);
}

int NavBarModel::labelWeight(bool selected)
{
    return selected ? QFont::Bold : QFont::Normal;
}

bool NavBarModel::select(int index)
{
    // With two tabs, 0 and 1 are in range, and the -1 that indexOf() gives for an unknown name is
    // refused.
    if (index < 0 || index >= count() || index == m_currentIndex)
        return false;
    m_currentIndex = index;
    emit currentIndexChanged();
    return true;
}

int NavBarModel::indexOf(const QString &page)
{
    for (int i = 0; i < items().size(); ++i) {
        if (items().at(i).page == page)
            return i;
    }
    return -1;
}

QString NavBarModel::shortcutAction(int index)
{
    // Looks the tab up by name, so the action stays with it if the list is reordered. In the
    // present order, index 1 gives the action and index 0 an empty string.
    return index == indexOf(QStringLiteral("settings")) ? QStringLiteral("settings") : QString();
}
