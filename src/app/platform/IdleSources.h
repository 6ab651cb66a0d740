#pragma once

class IdleMonitor;
class QObject;

// The idle and lock source this desktop session offers (a NoIdleMonitor when none answers),
// owned by parent. The log names the source chosen.
IdleMonitor *createIdleMonitor(QObject *parent);
