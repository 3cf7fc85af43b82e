/*
 * Keeps one static set of run addresses: SetRunning adds or removes one, and AnyRunning is true
 * while the set is non-empty.
 */
#include "core/monitoring_runs.h"

#include <QSet>

namespace monitoring_runs {
namespace {

QSet<const void*>& Running() {
    static QSet<const void*> running;
    return running;
}

}  // namespace

void SetRunning(const void* run, bool running) {
    if (running) Running().insert(run);
    else Running().remove(run);
}

bool AnyRunning() {
    return !Running().isEmpty();
}

}  // namespace monitoring_runs
