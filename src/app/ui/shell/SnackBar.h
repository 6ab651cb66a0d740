#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// The app-wide transient message at the bottom of the window. One message at a time: a newer
// one replaces the one shown. The timer only ends the message; tests call dismiss() instead
// of waiting for it.
class SnackBar : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY changed)
    // The message's one action ("Undo"), empty when it has none.
    Q_PROPERTY(QString actionText READ actionText NOTIFY changed)

public:
    // The usual short message.
    static constexpr int kShortMs = 4000;
    // A message with an action stays long enough to reach it with the keyboard.
    static constexpr int kActionMs = 8000;

    explicit SnackBar(QObject *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] bool shown() const { return m_shown; }
    [[nodiscard]] int durationMs() const { return m_durationMs; }
    [[nodiscard]] QString actionText() const { return m_actionText; }

    // Shows text for durationMs; an empty text shows nothing.
    Q_INVOKABLE void show(const QString &text, int durationMs = kShortMs);
    // Shows text with an action; triggering it runs action once and ends the message.
    void showWithAction(const QString &text, const QString &actionText,
                        std::function<void()> action, int durationMs = kActionMs);
    Q_INVOKABLE void triggerAction();
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    QTimer m_timer;
    QString m_text;
    bool m_shown = false;
    int m_durationMs = kShortMs;
    QString m_actionText;
    std::function<void()> m_action;
};
