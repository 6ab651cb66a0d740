#pragma once

#include "session/AppProvider.h"
#include "ui/shell/ScreenViewModel.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The question after an absence (no input, a lock, the app closed, the computer asleep) or a
// forgotten clock-out: how long and since when, frozen when it opens, and the answers.
class AwayViewModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppProvider *app MEMBER m_app NOTIFY appChanged REQUIRED)
    Q_PROPERTY(QString title READ title NOTIFY opened)
    Q_PROPERTY(QString body READ body NOTIFY opened)
    Q_PROPERTY(QString keepText READ keepText NOTIFY opened)
    Q_PROPERTY(QString slackingText READ slackingText NOTIFY opened)
    Q_PROPERTY(QString clockOutText READ clockOutText NOTIFY opened)
    // A forgotten clock-out offers no slacking.
    Q_PROPERTY(bool slackingShown READ slackingShown NOTIFY opened)

public:
    // As the buttons name them; closing the dialog any other way is Work.
    enum Answer { Work, Slacking, ClockOut };
    Q_ENUM(Answer)

    explicit AwayViewModel(QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString body() const { return m_body; }
    [[nodiscard]] QString keepText() const { return m_keepText; }
    [[nodiscard]] QString slackingText() const { return m_slackingText; }
    [[nodiscard]] QString clockOutText() const { return m_clockOutText; }
    [[nodiscard]] bool slackingShown() const { return m_slackingShown; }

    // Takes the texts of this moment and language.
    Q_INVOKABLE void open();
    // Settles the absence; called after the dialog has closed.
    Q_INVOKABLE void answer(AwayViewModel::Answer answer);

signals:
    void appChanged();
    void opened();

private:
    QPointer<AppProvider> m_app;
    QString m_title, m_body, m_keepText, m_slackingText, m_clockOutText;
    bool m_slackingShown = true;
};
