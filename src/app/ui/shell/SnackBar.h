#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// The app-wide transient message at the bottom of the window. One message at a time: a newer
// one replaces the one shown. The timer only ends the message; tests call dismiss() instead
// of waiting for it.
class SnackBar : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY changed)

public:
    // The usual short message.
    static constexpr int kShortMs = 4000;

    explicit SnackBar(QObject *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] bool shown() const { return m_shown; }
    [[nodiscard]] int durationMs() const { return m_durationMs; }

    // Shows text for durationMs; an empty text shows nothing.
    Q_INVOKABLE void show(const QString &text, int durationMs = kShortMs);
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    QTimer m_timer;
    QString m_text;
    bool m_shown = false;
    int m_durationMs = kShortMs;
};
