#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The texts the month chart paints, each with the box it takes, so that the view can put an
// accessible element (named by the text) over every value label and day label.
class ChartLabelList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by WorkSummaryChart")

public:
    enum Role { NameRole = Qt::UserRole + 1, DescriptionRole, BoxRole };

    struct Label {
        QString name;        // the text as painted
        QString description; // what the figure is (the series' name); empty for a day
        QRectF box;
        int series = -1; // the figure's series, -1 for a day label

        friend bool operator==(const Label &, const Label &) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<Label> &labels() const { return m_labels; }
    // Keeps the rows (and the view's elements) when only texts or boxes change.
    void setLabels(const QList<Label> &labels);

private:
    QList<Label> m_labels;
};
