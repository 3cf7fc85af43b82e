#pragma once
// Several demo instruments on one RS-485 line: besides the instrument itself, further stations
// that answer with their own settings and their own moving values, while every other station
// number stays silent.

#include <QList>

#include "tests/support/sim_instrument.h"

namespace sim {

// Puts a demo instrument at each of `stations` on `line`'s RS-485 line (a station equal to
// `line`'s own is `line` itself and is left as it is).
void AddDemoStations(SimInstrument& line, const QList<int>& stations);

// Moves the values of `line` and of every other station on it to `seconds`; each other station
// runs its own time offset, so no two show the same values.
void UpdateDemoStations(SimInstrument& line, double seconds);

}  // namespace sim
