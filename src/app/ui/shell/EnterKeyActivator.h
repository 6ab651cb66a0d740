#pragma once

#include <QObject>

// Enter and Return press the button that has the keyboard focus, as Space does. Qt Quick's
// buttons take only the keys the platform names (Space), so without this a keyboard user
// could not confirm with Enter. Installed on the application: every window of ours.
class EnterKeyActivator : public QObject {
    Q_OBJECT
public:
    explicit EnterKeyActivator(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
