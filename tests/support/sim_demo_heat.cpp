#include "tests/support/sim_demo_heat.h"

namespace sim {

void LoadDemoHeatRegisters(SimInstrument& instrument) {
    instrument.setHolding(1204, 0);            // temperature unit: degC
    instrument.setHolding(1206, 1);            // heat-flow unit: GJ/h
    instrument.setHolding(1208, 1);            // heat-total unit: GJ
    instrument.setHolding(1210, 1);            // energy measurement: used
    instrument.setHolding(1212, 1);            // operation: heating
    instrument.setHolding(1214, 0);            // supply temperature from its input
    instrument.setHolding(1216, 0);            // return temperature from its input
    instrument.setHolding(1218, 1);            // temperature input signal: Pt100
    instrument.setHoldingDouble(1220, 1.0);    // cooling conversion coefficient
    instrument.setHoldingDouble(1228, 1.0);    // heating conversion coefficient
    instrument.setHoldingDouble(1236, 20.0);   // switch temperature
    instrument.setHoldingDouble(1244, 1.5);    // temperature hysteresis
    instrument.setHoldingDouble(1252, 60.0);   // set-up supply temperature
    instrument.setHoldingDouble(1260, 40.0);   // set-up return temperature
    instrument.setHoldingDouble(1268, 0.0);    // supply calibration zero
    instrument.setHoldingDouble(1276, 100.0);  // supply calibration span, %
    instrument.setHoldingDouble(1284, 0.0);    // return calibration zero
    instrument.setHoldingDouble(1292, 100.0);  // return calibration span, %
    instrument.setHolding(1300, 5);            // supply damping, s
    instrument.setHolding(1302, 5);            // return damping, s
}

}  // namespace sim
