#include "core/frame.h"

#include <QtGlobal>

namespace {
Frame* installed = nullptr;
}  // namespace

void Frame::Install(Frame* frame) {
    installed = frame;
}

void Frame::Uninstall(const Frame* frame) {
    if (installed == frame) installed = nullptr;
}

// The main window loads before anything talks to the instrument or opens a page: its start
// screen creates it first. Going on without it would send requests to no port at all.
Frame& Frame::Current() {
    if (!installed) qFatal("No main window is loaded: the frame of the link and the pages is missing");
    return *installed;
}
