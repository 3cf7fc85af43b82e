#include "tests/support/sim_demo_status.h"

namespace sim {
namespace {

struct Output {
    int base;
    quint16 function;
    quint16 side;  // 0 HIGH, 1 LOW
    double high;
    double low;
    double total;
    quint16 contact;  // 0 ACTIVE ON, 1 ACTIVE OFF
};

constexpr Output kOutputs[] = {
    {90, 4, 0, 10.5, 2.0, 1000.0, 0},   // ALARM: all alarms
    {122, 5, 1, 120.0, 15.25, 0.0, 1},  // FLOW SWITCH below 15.25
    {154, 6, 0, 0.0, 0.0, 5000.0, 0},   // TOTAL SWITCH at 5000
    {1040, 0, 0, 0.0, 0.0, 0.0, 0},     // NOT USED
};

constexpr int kFirstEnergyBase = 1072;
constexpr int kEnergyBlockBytes = 26;
constexpr int kFirstChannelWord = 1192;

}  // namespace

void LoadDemoStatusRegisters(SimInstrument& instrument) {
    for (int n = 0; n < int(std::size(kOutputs)); ++n) {
        const Output& output = kOutputs[n];
        instrument.setHolding(output.base, output.function);
        instrument.setHolding(output.base + 2, 0);  // alarm kind: all
        instrument.setHolding(output.base + 4, output.side);
        instrument.setHoldingDouble(output.base + 6, output.high);
        instrument.setHoldingDouble(output.base + 14, output.low);
        instrument.setHoldingDouble(output.base + 22, output.total);
        instrument.setHolding(output.base + 30, output.contact);
        const int energy = kFirstEnergyBase + kEnergyBlockBytes * n;
        instrument.setHolding(energy, 0);                     // energy flow switch: HIGH
        instrument.setHoldingDouble(energy + 2, 50.0);        // energy flow-switch high limit
        instrument.setHoldingDouble(energy + 10, 5.0);        // energy flow-switch low limit
        instrument.setHoldingDouble(energy + 18, 2000.0);     // energy total switch
        instrument.setHolding(kFirstChannelWord + 2 * n, 0);  // CH1
    }
}

}  // namespace sim
