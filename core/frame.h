#pragma once
// What the instrument link, the input lock, the unit queries and the pages need of the main
// window, the frame every page opens in. The main window implements it and installs itself
// when it loads, so core and the pages never reach up into it.

#include <QString>

namespace port {
class PortObject;
}

class Frame {
public:
    // The instrument's serial port.
    virtual port::PortObject& Port() = 0;
    // Opens the port unless it is open already; answers whether it is open.
    virtual bool OpenPort(qint16 port, const QString& settings) = 0;
    // The status line: the date and time, a blank and the message.
    virtual void SetStatusLine(const QString& message) = 0;
    // The unit-system panel.
    virtual void ShowUnitSystem(const QString& text) = 0;
    // The display-language panel: the name of language 0 to 4; another flag leaves it.
    virtual void ShowDisplayLanguage(qint16 flag) = 0;
    // The frame's own input while a sequence runs: its menus, its End button and its Close item.
    virtual void EnableFrameInput(bool enable) = 0;
    // The colour of a page button ("Command1") that shows its page as the open one.
    virtual void SetPageButtonHighlighted(const QString& buttonName, bool highlighted) = 0;

    // The installed frame; a frame that goes uninstalls itself.
    static void Install(Frame* frame);
    static void Uninstall(const Frame* frame);
    static Frame& Current();

protected:
    ~Frame() = default;
};
