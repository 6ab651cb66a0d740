#pragma once

#include "session/AppProvider.h"
#include "session/DayEditor.h"
#include "session/UserSettings.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/ScreenViewModel.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The day view: the day's stretches on a strip from 00:00 to 24:00 and as a list
// ("09:02 – 12:15 · Work · 3 h 13 min · ¥…"), its totals on top. Today's running stretch grows
// with the session. Edits go through the DayEditor; this model only tells what to show.
class DayViewModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(DayEditor *editor READ editor WRITE setEditor NOTIFY depsChanged REQUIRED)
    Q_PROPERTY(AppProvider *app READ app WRITE setApp NOTIFY depsChanged REQUIRED)
    Q_PROPERTY(UserSettings *settings MEMBER m_settings NOTIFY depsChanged REQUIRED)
    Q_PROPERTY(Navigator *navigator MEMBER m_navigator NOTIFY depsChanged REQUIRED)
    // "yyyy-MM-dd", given by the screen that opens this one.
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY dateChanged)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString backName READ backName NOTIFY changed)
    Q_PROPERTY(QString totals READ totals NOTIFY changed)
    // "No times recorded for this day", or what the day holds beyond its stretches.
    Q_PROPERTY(QString note READ note NOTIFY changed)
    // The strip: {x, width} as fractions of the day, and status.
    Q_PROPERTY(QVariantList segments READ segments NOTIFY changed)
    // The list: {id, text, status, running, edited}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString stripName READ stripName NOTIFY changed)
    Q_PROPERTY(QString addText READ addText NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    // The hours marked under the strip: {x, text}.
    Q_PROPERTY(QVariantList hourMarks READ hourMarks NOTIFY changed)

public:
    explicit DayViewModel(QObject *parent = nullptr);

    [[nodiscard]] DayEditor *editor() const { return m_editor; }
    void setEditor(DayEditor *editor);
    [[nodiscard]] AppProvider *app() const { return m_app; }
    void setApp(AppProvider *app);
    [[nodiscard]] QString date() const { return m_date.toString(Qt::ISODate); }
    void setDate(const QString &date);
    [[nodiscard]] QDate day() const { return m_date; }

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString backName() const { return text(QStringLiteral("back")); }
    [[nodiscard]] QString totals() const { return m_totals; }
    [[nodiscard]] QString note() const { return m_note; }
    [[nodiscard]] QVariantList segments() const { return m_segments; }
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] QString stripName() const { return m_stripName; }
    [[nodiscard]] QString addText() const { return text(QStringLiteral("stretchAdd")); }
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] QVariantList hourMarks() const;

    // "HH:mm" of an instant in the day as it was shown then (its own UTC offset).
    [[nodiscard]] static QString clockText(qint64 ms, int offset);
    // "3 h 13 min", in the unit words of the current language.
    [[nodiscard]] QString lengthText(qint64 seconds) const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void back();

signals:
    void depsChanged();
    void dateChanged();

protected:
    void retranslate() override { refresh(); }

private:
    void onEngineChanged();
    [[nodiscard]] QString moneyText(qint64 units) const;

    QPointer<DayEditor> m_editor;
    QPointer<AppProvider> m_app;
    QPointer<UserSettings> m_settings;
    QPointer<Navigator> m_navigator;
    QDate m_date;
    QString m_totals;
    QString m_note;
    QString m_stripName;
    QVariantList m_segments;
    QVariantList m_rows;
};
