#pragma once

#include <QAccessible>
#include <QObject>

// Whether assistive technology (a screen reader) is listening: the platform's answer at
// first use, then every change the platform reports. One for the process.
class AccessibilityState : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    // Lives as long as the application object.
    [[nodiscard]] static AccessibilityState &instance();

    [[nodiscard]] bool isActive() const { return m_active; }
    void accessibilityActiveChanged(bool active) override;

signals:
    void activeChanged();

private:
    explicit AccessibilityState(QObject *parent);
    ~AccessibilityState() override;

    bool m_active = false;
};
