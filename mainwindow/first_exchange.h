#pragma once
// The exchange that proves a connection, shared by the start screens and the serial settings
// dialog: the port opened with the connection globals, the unit system and the instrument's
// display language read in one request, the unit registers read again with their saved
// captions emptied, and both shown in the main window's status bar.

// Opens the port and reads the words at 0x0100 (unit system) and 0x0102 (display language)
// into UnitFlag and SystemLangFlag; false when the port or the instrument failed.
bool ReadUnitSystemAndLanguage();

// The CH1 flow and totalizer units, each followed by the emptying of its saved captions.
void ReadCh1Units();

// Panel 2: the display language in SystemLangFlag; panel 3: "METRIC" for UnitFlag 0,
// "ENGLISH" for any other value.
void ShowLanguageAndUnitSystem();
