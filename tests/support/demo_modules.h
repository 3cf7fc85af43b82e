#pragma once
// Firmware module files made up for trying the firmware tool against the simulated loader:
// bytes of a pattern of their own with each module's identification code at its offset.

#include <QByteArray>
#include <QString>

namespace sim {

// Module `index` of the module table, `length` bytes long (at least its code's end).
QByteArray DemoModuleBytes(int index, int length);

// Writes the four module files, a few KiB each, into `folder`, making it when missing; false
// when one of them cannot be written.
bool WriteDemoModules(const QString& folder);

}  // namespace sim
