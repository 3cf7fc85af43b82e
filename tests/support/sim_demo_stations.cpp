#include "tests/support/sim_demo_stations.h"

#include "tests/support/sim_demo_measure.h"
#include "tests/support/sim_demo_registers.h"

namespace sim {
namespace {

// Seconds a station's demo values run ahead of station 0's: far enough along the flow's swing
// that neighbouring stations differ plainly, and their totals by some 20 m3.
constexpr double kStationOffsetSeconds = 600;

}  // namespace

void AddDemoStations(SimInstrument& line, const QList<int>& stations) {
    for (int station : stations) {
        if (station == line.station()) continue;
        SimInstrument& other = line.stationOnLine(station);
        LoadDemoRegisters(other);
        UpdateDemoMeasurement(other, station * kStationOffsetSeconds);
    }
}

void UpdateDemoStations(SimInstrument& line, double seconds) {
    UpdateDemoMeasurement(line, seconds);
    for (int station : line.stationsOnLine())
        UpdateDemoMeasurement(line.stationOnLine(station), seconds + station * kStationOffsetSeconds);
}

}  // namespace sim
