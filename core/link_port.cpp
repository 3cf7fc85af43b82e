/*
 * Opens and closes the instrument's port one call at a time; each call goes through Step, which
 * turns a thrown port error into a failure flag so the later calls still run. Opening succeeds
 * only when every call worked and the line's speed yields a frame gap, and PortOpen is set from
 * that outcome.
 */
#include "core/link_port.h"

#include <functional>

#include "core/globals.h"
#include "core/link.h"
#include "platform/clock.h"
#include "platform/portobject.h"

namespace {

// Runs one step of a port operation; a failure is remembered and the next step still runs.
void Step(const std::function<void()>& step, bool& failed) {
    // Only port::PortError is caught; any other exception leaves Step and the whole port
    // operation.
    try {
        step();
    } catch (const port::PortError&) {
        failed = true;
    }
}

constexpr int kClosePauseMs = 200;

}  // namespace

bool OpenLinkPort(port::PortObject& port, qint16 number, const QString& settings) {
    if (port.portOpen()) return true;
    bool failed = false;
    PortOpen = port.portOpen();
    Step([&] { port.setCommPort(number); }, failed);
    Step([&] { port.setSettings(settings); }, failed);
    Step([&] { port.setPortOpen(true); }, failed);
    // A gap of -1 fails the opening even though the port itself may have opened; FrameGapMs then
    // keeps its earlier value.
    const qint32 gap = CalcFrameGap();
    if (gap < 0) failed = true;
    else FrameGapMs = gap;
    if (!failed) {
        port.setRTSEnable(false);
        port.setDTREnable(false);
        port.setHandshaking(port::Handshaking::None);
        port.setNullDiscard(false);
        port.setInputMode(port::InputMode::Binary);
        PortOpen = true;
        return true;
    }
    // The port may have opened before a later step or the gap failed, so it is closed again to
    // agree with PortOpen.
    PortOpen = false;
    Step([&] { port.setPortOpen(false); }, failed);
    return false;
}

bool CloseLinkPort(port::PortObject& port) {
    bool failed = false;
    bool answer = true;
    PortOpen = port.portOpen();
    if (PortOpen) {
        Step([&] { port.setRTSEnable(false); }, failed);
        Step([&] { port.setPortOpen(false); }, failed);
        // If either step threw, PortOpen stays true, as it was read from the port.
        answer = !failed;
        if (answer) PortOpen = false;
    }
    // The pause runs on every call, also when the port was already closed or closing failed.
    clock_ms::WaitMs(kClosePauseMs);
    return answer;
}
