#include "tests/support/fixtures_host_window.h"

#include "core/link_port.h"
#include "core/status_line.h"

namespace sim {

TestHostWindow::TestHostWindow() : port_(port::CreatePortObject()) {
    setObjectName(QStringLiteral("TestHostWindow"));
    HostWindow::Install(this);
}

TestHostWindow::~TestHostWindow() {
    HostWindow::Uninstall(this);
}

bool TestHostWindow::OpenPort(qint16 number, const QString& settings) {
    return OpenLinkPort(*port_, number, settings);
}

bool TestHostWindow::ClosePort() {
    return CloseLinkPort(*port_);
}

// As on the main window's status line: the date and time in front, nothing for no message.
void TestHostWindow::SetStatusLine(const QString& message) {
    statusLine_ = message.isEmpty() ? QString() : StatusLineText(message);
}

}  // namespace sim
