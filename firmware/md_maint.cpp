#include "firmware/md_maint.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex portNameLock;
QString portName;
}  // namespace

QString MaintPortName() {
    QMutexLocker locker(&portNameLock);
    return portName;
}

void SetMaintPortName(const QString& name) {
    QMutexLocker locker(&portNameLock);
    portName = name;
}
