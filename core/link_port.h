#pragma once
// The instrument's port opened and closed as the link needs it: the caller's port number and
// settings, the frame gap of the line's speed, no handshaking, RTS and DTR off, binary input.
// The window that owns the port opens and closes it through these.

#include <QString>

namespace port {
class PortObject;
}

// Opens `port` unless it is open already; answers whether it is open. PortOpen follows it, and
// FrameGapMs takes the gap of CommSpeed; a CommSpeed that is no speed fails the opening.
bool OpenLinkPort(port::PortObject& port, qint16 number, const QString& settings);

// Closes `port` if it is open, then pauses; answers false when closing failed.
bool CloseLinkPort(port::PortObject& port);
