#pragma once

#include "platform/LoginStart.h"

// Start at login on Windows: the Run key of the current user (win32/RunKey), with this
// program's path and --minimized. An entry switched off in the Task Manager reads as off.
class WindowsLoginStart final : public LoginStart {
public:
    // program: the executable (default: this process's).
    explicit WindowsLoginStart(QString program = {}, QObject *parent = nullptr);

    [[nodiscard]] bool isEnabled() const override;
    bool setEnabled(bool on) override;
    [[nodiscard]] QString errorString() const override { return m_error; }
    [[nodiscard]] QString location() const override;

private:
    QString m_program;
    QString m_error;
};
