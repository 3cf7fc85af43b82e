/*
 * Holds the tool's port name behind MaintPortName and SetMaintPortName.
 */
#include "firmware/md_maint.h"

namespace {
QString portName;
}  // namespace

QString MaintPortName() {
    return portName;
}

void SetMaintPortName(const QString& name) {
    portName = name;
}
