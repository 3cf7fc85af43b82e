#pragma once
// The main window as core sees it, for the tests of core, which never create the real one: the
// port that the port object factory makes (the simulated instrument's once RouteMainPortTo has
// routed it), opened and closed as the main window opens and closes its own, and the status
// line, the unit-system panel and the main window's own input kept where a test reads them.

#include <QString>
#include <QWidget>
#include <memory>

#include "core/host_window.h"
#include "platform/forms.h"
#include "platform/portobject.h"

namespace sim {

// A window of its own, loaded like the main window: pages made in a test can be its children,
// and the input lock finds it among the loaded windows.
class TestHostWindow : public forms::DefaultForm<TestHostWindow>, public HostWindow {
public:
    TestHostWindow();
    ~TestHostWindow() override;

    port::PortObject& Port() override { return *port_; }
    bool OpenPort(qint16 number, const QString& settings) override;
    bool ClosePort();

    void SetStatusLine(const QString& message) override;
    QString StatusLine() const { return statusLine_; }

    void ShowUnitSystem(const QString& text) override { unitSystem_ = text; }
    QString UnitSystem() const { return unitSystem_; }

    void EnableFrameInput(bool enable) override { frameInputEnabled_ = enable; }
    bool FrameInputEnabled() const { return frameInputEnabled_; }

    // The display-language panel and the page buttons are the pages' business, not core's.
    void ShowDisplayLanguage(qint16) override {}
    void SetPageButtonHighlighted(const QString&, bool) override {}

private:
    std::unique_ptr<port::PortObject> port_;
    QString statusLine_;
    QString unitSystem_;
    bool frameInputEnabled_ = true;
};

}  // namespace sim
