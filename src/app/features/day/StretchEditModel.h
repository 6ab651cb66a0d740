#pragma once

#include "session/DayEditor.h"
#include "ui/shell/ScreenViewModel.h"
#include "ui/shell/SnackBar.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The form of one stretch (or a new one) of a day: its start and end typed as "HH:mm" (or
// picked on the time wheel), its kind, and the reason beside the field when the edit is
// refused. A saved edit is announced with Undo.
class StretchEditModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(DayEditor *editor MEMBER m_editor NOTIFY depsChanged REQUIRED)
    Q_PROPERTY(SnackBar *snackBar MEMBER m_snackBar NOTIFY depsChanged REQUIRED)
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY formChanged)

    Q_PROPERTY(bool adding READ adding NOTIFY formChanged)
    Q_PROPERTY(bool running READ running NOTIFY formChanged)
    Q_PROPERTY(QString startText READ startText WRITE setStartText NOTIFY formChanged)
    Q_PROPERTY(QString endText READ endText WRITE setEndText NOTIFY formChanged)
    Q_PROPERTY(bool nextDay READ nextDay WRITE setNextDay NOTIFY formChanged)
    Q_PROPERTY(bool working READ working WRITE setWorking NOTIFY formChanged)
    Q_PROPERTY(QString startError READ startError NOTIFY formChanged)
    Q_PROPERTY(QString endError READ endError NOTIFY formChanged)

    Q_PROPERTY(QString title READ title NOTIFY formChanged)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString endLabel READ endLabel NOTIFY formChanged)
    Q_PROPERTY(QString nextDayLabel READ nextDayLabel NOTIFY changed)
    Q_PROPERTY(QString workText READ workText NOTIFY changed)
    Q_PROPERTY(QString slackingText READ slackingText NOTIFY changed)
    Q_PROPERTY(QString saveText READ saveText NOTIFY changed)
    Q_PROPERTY(QString deleteText READ deleteText NOTIFY changed)
    Q_PROPERTY(QString cancelText READ cancelText NOTIFY changed)
    Q_PROPERTY(QString pickText READ pickText NOTIFY changed)

public:
    explicit StretchEditModel(QObject *parent = nullptr);

    [[nodiscard]] QString date() const { return m_day.toString(Qt::ISODate); }
    void setDate(const QString &date);
    [[nodiscard]] bool adding() const { return m_id == 0 && !m_running; }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] QString startText() const { return m_startText; }
    void setStartText(const QString &text);
    [[nodiscard]] QString endText() const { return m_endText; }
    void setEndText(const QString &text);
    [[nodiscard]] bool nextDay() const { return m_nextDay; }
    void setNextDay(bool on);
    [[nodiscard]] bool working() const { return m_working; }
    void setWorking(bool on);
    [[nodiscard]] QString startError() const { return m_startError; }
    [[nodiscard]] QString endError() const { return m_endError; }

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString startLabel() const { return text(QStringLiteral("stretchStart")); }
    [[nodiscard]] QString endLabel() const;
    [[nodiscard]] QString nextDayLabel() const { return text(QStringLiteral("stretchNextDay")); }
    [[nodiscard]] QString workText() const { return text(QStringLiteral("kindWork")); }
    [[nodiscard]] QString slackingText() const { return text(QStringLiteral("kindSlacking")); }
    [[nodiscard]] QString saveText() const { return text(QStringLiteral("saveFile")); }
    [[nodiscard]] QString deleteText() const { return text(QStringLiteral("stretchDelete")); }
    [[nodiscard]] QString cancelText() const { return text(QStringLiteral("cancel")); }
    [[nodiscard]] QString pickText() const { return text(QStringLiteral("pickTime")); }

    // "HH:mm" (or "HHmm", "H:mm"; "24:00" for the end of the day) as a time of the day.
    [[nodiscard]] static std::optional<QTime> readTime(const QString &text, bool endOfDay = false);

    // The form for a stored stretch (or the running one), or for a new one of the day.
    Q_INVOKABLE void edit(qint64 id);
    Q_INVOKABLE void addNew();
    // True when the edit was written; otherwise the reasons stand beside the fields.
    Q_INVOKABLE bool save();
    Q_INVOKABLE bool removeStretch();

signals:
    void depsChanged();
    void formChanged();

private:
    void clearErrors();
    bool refused(const DayEditor::Outcome &outcome);
    void announce(const QString &key);
    [[nodiscard]] qint64 instant(const QTime &time, bool nextDay) const;

    QPointer<DayEditor> m_editor;
    QPointer<SnackBar> m_snackBar;
    QDate m_day;
    qint64 m_id = 0;
    bool m_running = false;
    QString m_startText;
    QString m_endText;
    QString m_initialStart;
    QString m_initialEnd;
    bool m_nextDay = false;
    bool m_working = true;
    QString m_startError;
    QString m_endError;
};
