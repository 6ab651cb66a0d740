#pragma once

#include "platform/TrayIcon.h"

#include <QList>
#include <QString>

// A tray for tests: records what the app puts there, and lets the test say whether the
// desktop has a tray (setAvailable) and act as the user (click, choose).
class RecordingTray : public TrayIcon {
    Q_OBJECT
public:
    using TrayIcon::TrayIcon;

    void start() override
    {
        ++starts;
        emit checked();
    }
    [[nodiscard]] bool isAvailable() const override { return available; }
    void setToolTip(const QString &title, const QString &body) override
    {
        toolTips.append({title, body});
    }
    void setMenu(const QList<MenuItem> &items) override { menu = items; }
    void showMessage(const QString &title, const QString &body) override
    {
        messages.append({title, body});
    }

    void setAvailable(bool on)
    {
        if (available == on)
            return;
        available = on;
        emit availableChanged();
    }
    // The user chooses the entry of that id; false when the menu has no enabled one.
    bool choose(const QString &id)
    {
        for (const MenuItem &item : menu) {
            if (item.id == id && item.enabled) {
                emit menuTriggered(id);
                return true;
            }
        }
        return false;
    }
    void click() { emit activated(); }
    [[nodiscard]] QString lastToolTip() const
    {
        return toolTips.isEmpty() ? QString() : toolTips.constLast().second;
    }
    [[nodiscard]] QStringList menuTexts() const
    {
        QStringList out;
        for (const MenuItem &item : menu)
            out << item.text;
        return out;
    }

    bool available = false;
    int starts = 0;
    QList<std::pair<QString, QString>> toolTips;
    QList<MenuItem> menu;
    QList<std::pair<QString, QString>> messages;
};
