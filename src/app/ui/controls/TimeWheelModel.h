#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// State of the hour and minute wheels of the time picker: starts from the field's text
// and gives back "HH:mm".
class TimeWheelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString initialText READ initialText WRITE setInitialText NOTIFY initialTextChanged)
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY timeChanged)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY timeChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY timeChanged)
    Q_PROPERTY(int hourCount READ hourCount CONSTANT)
    Q_PROPERTY(int minuteCount READ minuteCount CONSTANT)

public:
    explicit TimeWheelModel(QObject *parent = nullptr);

    [[nodiscard]] QString initialText() const { return m_initialText; }
    void setInitialText(const QString &text);
    [[nodiscard]] int hour() const { return m_hour; }
    void setHour(int hour);
    [[nodiscard]] int minute() const { return m_minute; }
    void setMinute(int minute);
    [[nodiscard]] QString resultText() const { return formatTime(m_hour, m_minute); }
    [[nodiscard]] static int hourCount() { return 24; }
    [[nodiscard]] static int minuteCount() { return 60; }

    // The text before ":" as an hour (9 when unreadable), kept on the wheel's range.
    [[nodiscard]] static int initialHour(const QString &text);
    // The text after ":" as a minute (0 when missing or unreadable), kept on the wheel's range.
    [[nodiscard]] static int initialMinute(const QString &text);
    // One wheel entry: the number with two digits.
    Q_INVOKABLE static QString entryText(int value);
    [[nodiscard]] static QString formatTime(int hour, int minute);

signals:
    void initialTextChanged();
    void timeChanged();

private:
    QString m_initialText;
    int m_hour = 9;
    int m_minute = 0;
};
