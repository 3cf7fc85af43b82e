#pragma once
// The simulators end on SIGTERM or SIGINT the way they end otherwise: their event loop quits,
// so they remove their link and close their terminal.

class QCoreApplication;

namespace sim {

// Makes the two signals quit `app`'s event loop; false when they cannot be caught.
bool QuitOnStopSignals(QCoreApplication& app);

}  // namespace sim
