/*
 * Routes SIGTERM and SIGINT into the Qt event loop through a pipe. The handler only writes a byte
 * into the pipe, and a socket notifier on the read end quits the application.
 */
#include "tests/support/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace sim {
namespace {

// The handler only writes one byte into a pipe; the event loop reads it.
int signalPipe[2] = {-1, -1};

void OnStopSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

bool QuitOnStopSignals(QCoreApplication& app) {
    // Non-blocking, so a full pipe makes the handler's write fail instead of blocking inside a
    // signal handler.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGTERM, &action, nullptr) != 0 || sigaction(SIGINT, &action, nullptr) != 0) return false;
    // Parented to `app`, which owns and deletes it.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    return true;
}

}  // namespace sim
