#pragma once

#include "ui/shell/PageTable.h"

#include <QObject>
#include <QUrl>

#include <optional>

class PreferenceStore;
class SentryService;

// Where a launch goes: a spinner until "isConfigDone" has been read, then the
// configuration screen (first launch, or a stored configuration that cannot be used) or the
// shell. Once the shell shows, it stays.
class LaunchState : public QObject {
    Q_OBJECT
    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)
    // The page the first screen shows: none while checking, then the configuration screen
    // or the shell (from the page table it was given).
    Q_PROPERTY(QUrl content READ content NOTIFY screenChanged)

public:
    enum Screen { Checking, Config, Shell };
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
    bool m_launchReported = false;
};
