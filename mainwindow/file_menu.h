#pragma once
// Parameter files from the main window: the File menu's Save and Open, and the pieces the
// closing question shares with them.

#include <QString>

// The dialogs, with the filter "Initial value(*.ini)|*.ini"; the empty text when cancelled.
QString AskParameterFileToSave(const QString& initialPath);
QString AskParameterFileToOpen(const QString& initialPath);

// Reports in a critical message that the file could not be written.
void ReportFileNotWritten(const QString& file);

// The SYSTEM and COMM sections and every page's saved values; a failed write is reported.
void WriteParameterFile(const QString& file);

// Closes every window but the main window, each by its own rule.
void CloseAllButMainWindow();

// File > Save and File > Open; Open refuses, with a message, a file that CheckParamFile
// refuses, and then changes nothing.
void SaveParameterFile();
void OpenParameterFile();
