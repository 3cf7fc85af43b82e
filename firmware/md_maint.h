#pragma once
// State of the firmware download tool shared by its windows and its transfer thread.

#include <QString>
#include <atomic>

// 1 once the tool's window has been unloaded; the start-up choice waits for it.
inline qint16 MaintEnded = 0;

// Set by CANCEL on the wait dialog and read by the transfer thread before each module.
inline std::atomic<bool> MaintCancel{false};

// The port the tool uses, "COM1" to "COM10", kept by the window's thread. A job takes it once
// when it starts; the port dialog may change it while a job runs, for the next job.
QString MaintPortName();
void SetMaintPortName(const QString& name);
