#pragma once
// The store-settings command: the instrument keeps its settings through a power cut only once
// told to store them (holding register 0x0150: write 1 to start, reads 0 when idle).

// Opens the port, waits for the instrument to be idle, starts a store and waits for it to end;
// true when it ended. A port that does not open is reported (message and status line).
bool SaveDeviceParams();
// The store-settings register reads 0.
bool IsSaveIdle();
// Opens the port and writes 1 to the store-settings register.
bool StartDeviceSave();
