/*
 * Drives the instrument's store-settings command over holding register 0x0150 and reports a port
 * that does not open. SaveDeviceParams makes up to five tries to find the register idle and start
 * a store, then polls it up to five times for the end. StartDeviceSave calls OpenMainPort again
 * before each start.
 */
#include "core/store_settings.h"

#include "core/convert.h"
#include "core/host_window.h"
#include "core/link.h"
#include "core/requests.h"
#include "core/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

namespace {

constexpr int kStoreRegister = 0x0150;
constexpr int kStoreTries = 5;
constexpr int kStorePolls = 5;
constexpr int kStorePauseMs = 200;
constexpr int kStringCommFailure = 3950;

// The station is StationNo's at the time of each request.
requests::Target StoreTarget() {
    return {.mode = CommMode::Store};
}

void ReportPortFailure(int style) {
    dialogs::MsgBox(LoadResString(kStringCommFailure), style);
    windowing::SetWaitCursor(false);
    HostWindow::Current().SetStatusLine(LoadResString(kStringCommFailure));
}

}  // namespace

bool SaveDeviceParams() {
    if (!OpenMainPort()) {
        ReportPortFailure(dialogs::vbCritical);
        return false;
    }
    bool started = false;
    // A try that finds a store still running moves on at once without the pause; only a try that
    // wrote the start waits 200 ms.
    for (int tryNo = 0; tryNo < kStoreTries && !started; ++tryNo) {
        if (!IsSaveIdle()) continue;
        started = StartDeviceSave();
        clock_ms::SleepMs(kStorePauseMs);
    }
    if (!started) return false;
    for (int poll = 0; poll < kStorePolls; ++poll) {
        // The polls only process pending events between reads, so the five reads follow each other
        // closely.
        clock_ms::DoEvents();
        if (IsSaveIdle()) return true;
    }
    return false;
}

bool IsSaveIdle() {
    const auto status = requests::ReadRegisters(requests::Table::Holding, kStoreRegister, 1, StoreTarget());
    return status && status->int16(kStoreRegister) == 0;
}

bool StartDeviceSave() {
    if (!OpenMainPort()) {
        ReportPortFailure(dialogs::vbOKOnly);
        return false;
    }
    return requests::WriteRegister(kStoreRegister, 1, StoreTarget());
}
