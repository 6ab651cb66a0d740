#pragma once

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One line of the settlement and bill dialogs. The dialog's QML binds the fields and the
// shape below (what is shown, what wraps) and sets the sizes itself; it never asks for the
// kind. Colours come from the theme.
class SummaryRow {
    Q_GADGET
    QML_VALUE_TYPE(summaryRow)
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(QColor valueColor MEMBER valueColor)
    // A figure that stands out: larger, drawn in its colour.
    Q_PROPERTY(bool bold MEMBER bold)
    Q_PROPERTY(bool divider READ divider)
    Q_PROPERTY(bool heading READ heading)
    Q_PROPERTY(bool valueShown READ valueShown)
    Q_PROPERTY(bool wraps READ wraps)

public:
    // A section's title; a label with its value; a thin line (labelColor); a text line; a
    // longer text that wraps.
    enum Kind { Heading, Row, Divider, Line, Note };
    Q_ENUM(Kind)

    Kind kind = Row;
    QString label, value;
    QColor labelColor, valueColor;
    bool bold = false;

    [[nodiscard]] bool divider() const { return kind == Divider; }
    [[nodiscard]] bool heading() const { return kind == Heading; }
    [[nodiscard]] bool valueShown() const { return kind == Row; }
    [[nodiscard]] bool wraps() const { return kind == Note; }

    friend bool operator==(const SummaryRow &, const SummaryRow &) = default;
};
