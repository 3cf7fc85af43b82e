#pragma once
// What the instrument link, the input lock, the unit queries and the pages need of the main
// window that hosts them: its port, its status line and panels, its own input. The main window
// implements it and installs itself when it loads, so core and the pages never reach up into it.

#include <QString>

namespace port {
class PortObject;
}

class HostWindow {
public:
    // The instrument's serial port.
    virtual port::PortObject& Port() = 0;
    // Opens the port unless it is open already; answers whether it is open.
    virtual bool OpenPort(qint16 port, const QString& settings) = 0;
    // The status line: the date and time, a blank and the message.
    virtual void SetStatusLine(const QString& message) = 0;
    // The unit-system panel.
    virtual void ShowUnitSystem(const QString& text) = 0;
    // The instrument's display language: 0 English to 4 Spanish; another flag leaves the panel.
    virtual void ShowDisplayLanguage(qint16 flag) = 0;
    // The main window's own input while a sequence runs: its menus, its End button and its Close
    // item.
    virtual void EnableFrameInput(bool enable) = 0;
    // The colour of a page button ("Command1") that shows its page as the open one.
    virtual void SetPageButtonHighlighted(const QString& buttonName, bool highlighted) = 0;

    // The installed main window; a main window that goes uninstalls itself.
    static void Install(HostWindow* window);
    static void Uninstall(const HostWindow* window);
    static HostWindow& Current();

protected:
    ~HostWindow() = default;
};
