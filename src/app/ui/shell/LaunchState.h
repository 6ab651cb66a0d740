#pragma once

#include "ui/shell/PageTable.h"

#include <QObject>
#include <QUrl>

#include <optional>

class PreferenceStore;
class SentryService;

// Where a launch goes: a spinner until "isConfigDone" has been read, then the
// configuration screen (first launch, or a stored configuration that cannot be used) or the
// shell. A ledger that cannot be used sends it to the recovery screen instead, at the start
// or whenever the file turns out damaged; once recovered, it goes on as a launch does.
class LaunchState : public QObject {
    Q_OBJECT
    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)
    // The page the first screen shows: none while checking, then the configuration screen
    // or the shell (from the page table it was given).
    Q_PROPERTY(QUrl content READ content NOTIFY screenChanged)

public:
    enum Screen { Checking, Config, Shell, Recovery };
    Q_ENUM(Screen)

    // pages: where the configuration screen's and the shell's files are. sentry: where the
    // launch time goes; none reports nothing.
    LaunchState(PreferenceStore *prefs, PageTable pages, SentryService *sentry,
                QObject *parent = nullptr);

    [[nodiscard]] Screen screen() const;
    [[nodiscard]] QUrl content() const;

    // Reads the stored flag (absent reads as false).
    Q_INVOKABLE void checkConfig();
    // The stored configuration cannot be used: the launch goes to the configuration screen
    // whatever the flag says. Set before checkConfig().
    void requireConfig();
    // The configuration screen is done (saved or left): remember it and show the shell.
    Q_INVOKABLE void completeConfig();
    // The first configuration was left unsaved: the shell for this run only.
    Q_INVOKABLE void skipConfig();
    // The ledger cannot be used: the recovery screen, whatever was shown.
    void requireRecovery();
    // A backup or a new ledger is in place and loaded; a new one asks for the configuration.
    void recovered(bool needsConfig);
    // The first frame has been drawn: report the launch time, once per run.
    void firstFrameDrawn();
    [[nodiscard]] bool launchReported() const { return m_launchReported; }

signals:
    void screenChanged();

private:
    void setConfigDone(bool done);

    PreferenceStore *m_prefs;
    PageTable m_pages;
    SentryService *m_sentry;
    std::optional<bool> m_configDone;
    bool m_configRequired = false;
    bool m_recoveryRequired = false;
    bool m_launchReported = false;
};
