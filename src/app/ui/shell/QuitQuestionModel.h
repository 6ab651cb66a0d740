#pragma once

#include "ui/shell/ScreenViewModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The question before quitting with a session running: the day keeps counting while the app is
// closed (the next start asks about the gap), or clock out and quit.
class QuitQuestionModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString body READ body NOTIFY textsChanged)
    Q_PROPERTY(QString clockOutText READ clockOutText NOTIFY textsChanged)
    Q_PROPERTY(QString quitText READ quitText NOTIFY textsChanged)
    Q_PROPERTY(QString cancelText READ cancelText NOTIFY textsChanged)

public:
    explicit QuitQuestionModel(QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return text(QStringLiteral("quitTitle")); }
    [[nodiscard]] QString body() const { return text(QStringLiteral("quitBody")); }
    [[nodiscard]] QString clockOutText() const { return text(QStringLiteral("quitClockOut")); }
    [[nodiscard]] QString quitText() const { return text(QStringLiteral("quitKeepCounting")); }
    [[nodiscard]] QString cancelText() const { return text(QStringLiteral("cancel")); }

signals:
    void textsChanged();
};
