#include "core/host_window.h"

#include <QtGlobal>

namespace {
HostWindow* installed = nullptr;
}  // namespace

void HostWindow::Install(HostWindow* window) {
    installed = window;
}

void HostWindow::Uninstall(const HostWindow* window) {
    if (installed == window) installed = nullptr;
}

// The main window loads before anything talks to the instrument or opens a page: its start
// screen creates it first. Going on without it would send requests to no port at all.
HostWindow& HostWindow::Current() {
    if (!installed) qFatal("No main window is loaded: the link and the pages have no host");
    return *installed;
}
