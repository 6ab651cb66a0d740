#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class UserSettings;
Q_MOC_INCLUDE("session/UserSettings.h")

// Rules of the earnings-goal dialog: what the field starts with, whether "clear" shows,
// and what the answer does to the goal.
class GoalDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserSettings *settings MEMBER m_settings NOTIFY settingsChanged REQUIRED)
    Q_PROPERTY(QString initialText READ initialText NOTIFY snapshotChanged)
    Q_PROPERTY(bool canClear READ canClear NOTIFY snapshotChanged)

public:
    // What an answer does: keep the goal, clear it, or set it to the amount.
    enum class Outcome { Keep, Clear, Set };
    struct Decision {
        Outcome outcome = Outcome::Keep;
        double amount = 0.0;
    };

    explicit GoalDialogModel(QObject *parent = nullptr);

    [[nodiscard]] QString initialText() const { return m_initialText; }
    [[nodiscard]] bool canClear() const { return m_canClear; }

    // The goal with no decimals (halves away from zero), "" without a goal.
    [[nodiscard]] static QString goalText(std::optional<double> goal);
    // A finite decimal number with blanks around it ignored, else nothing.
    [[nodiscard]] static std::optional<double> parseAmount(const QString &text);
    // Nothing keeps the goal; below zero (the clear marker included) clears it; 0 is a goal.
    [[nodiscard]] static Decision decide(std::optional<double> answer);

    // Reads the current goal once, as the dialog opens.
    Q_INVOKABLE void snapshot();
    // "ok" with the field's text.
    Q_INVOKABLE void accept(const QString &text);
    // "clear".
    Q_INVOKABLE void clearGoal();

signals:
    void settingsChanged();
    void snapshotChanged();

private:
    void apply(std::optional<double> answer);

    UserSettings *m_settings = nullptr;
    QString m_initialText;
    bool m_canClear = false;
};
