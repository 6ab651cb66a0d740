/*
 * Turns what the tray and the keyboard ask for into signals; the window is never touched here.
 * Requests that need the shell emit showRequested() first and stop there unless LaunchState is on
 * Shell. A clock-out also leaves a flag, which takeClockOut() reads and clears. The quit paths
 * consult the hooks, and an unset sessionRunning counts as no session.
 */
#include "ui/shell/WindowCommands.h"

#include "ui/shell/LaunchState.h"

WindowCommands::WindowCommands(LaunchState *launch, QObject *parent)
    : QObject(parent), m_launch(launch)
{
    if (m_launch)
        connect(m_launch, &LaunchState::screenChanged, this, &WindowCommands::shellShownChanged);
}

bool WindowCommands::shellShown() const
{
    return m_launch && m_launch->screen() == LaunchState::Shell;
}

void WindowCommands::showWindow()
{
    emit showRequested();
}

void WindowCommands::clockOut()
{
    emit showRequested();
    if (!shellShown())
        return;
    // Set before the signals, so that a slot run directly by them already finds it.
    m_clockOutPending = true;
    emit homeRequested();
    emit clockOutRequested();
}

bool WindowCommands::takeClockOut()
{
    const bool pending = m_clockOutPending;
    m_clockOutPending = false;
    return pending;
}

void WindowCommands::openSettings()
{
    emit showRequested();
    if (shellShown())
        emit settingsRequested();
}

void WindowCommands::quit()
{
    emit quitRequested();
}

void WindowCommands::askQuit()
{
    if (!m_quit.sessionRunning || !m_quit.sessionRunning()) {
        quit();
        return;
    }
    if (m_quit.firstQuitWhileRunning)
        m_quit.firstQuitWhileRunning(); // seen: the tray's Quit need not ask again
    emit showRequested();
    emit quitQuestionRequested();
}

void WindowCommands::quitFromTray()
{
    // firstQuitWhileRunning comes last: without a running session it must not be used up.
    if (m_quit.sessionRunning && m_quit.sessionRunning() && m_quit.firstQuitWhileRunning &&
        m_quit.firstQuitWhileRunning()) {
        emit showRequested();
        emit quitQuestionRequested();
        return;
    }
    quit();
}

void WindowCommands::clockOutAndQuit()
{
    if (m_quit.clockOut && m_quit.sessionRunning && m_quit.sessionRunning())
        m_quit.clockOut();
    quit();
}
