/*
 * Serves the labels to the view as a flat list, one role per shown field, and swaps in new ones
 * with a signal that depends on what changed.
 */
#include "features/summary/ChartLabelList.h"

int ChartLabelList::rowCount(const QModelIndex &parent) const
{
    // Labels have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_labels.size());
}

QVariant ChartLabelList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_labels.size())
        return {};
    const Label &label = m_labels.at(index.row());
    switch (role) {
    case NameRole:
        return label.name;
    case DescriptionRole:
        return label.description;
    case BoxRole:
        return label.box;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChartLabelList::roleNames() const
{
    return {{NameRole, "name"}, {DescriptionRole, "description"}, {BoxRole, "box"}};
}

void ChartLabelList::setLabels(const QList<Label> &labels)
{
    if (labels == m_labels)
        return;
    // A reset makes a view rebuild its elements, so it is kept for a changed count, such as 31
    // labels becoming 30.
    if (labels.size() != m_labels.size()) {
        beginResetModel();
        m_labels = labels;
        endResetModel();
        return;
    }
    m_labels = labels;
    if (!m_labels.isEmpty())
        emit dataChanged(index(0), index(int(m_labels.size()) - 1));
}
