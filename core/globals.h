#pragma once
// The program's global state: process-wide variables that every part reads and writes
// directly. One thread runs everything, so there are no accessors and no locks.

#include <QString>
#include <QStringList>
#include <array>

// Connection and link
inline QString CommPortNo;       // port number as text ("1" for the first port)
inline QString CommSpeed;        // "9600", "19200" or "38400"
inline QString CommParity;       // "N", "E" or "O"
inline QString CommStopBit;      // "1" or "2"
inline QString CommSettings;     // the port's settings text, e.g. "9600,O,8,1"
inline QString CommTransMethod;  // "RS232C" or "RS485"
inline QString StationNo;        // "00", or "01" to "31" on RS-485
inline qint16 RetryCount = 0;    // retries after a failed attempt of a transaction
inline bool PortOpen = false;    // the port's open state when the port operations last looked
inline qint32 FrameGapMs = 0;    // pause after every reply and before every further attempt
inline QString CommError;        // text of the last communication failure
inline bool CommBusy = false;    // a sequence runs and user input is locked

// Language, identity and configuration
inline qint16 LangFlag = 0;        // LANG_FLAG: non-zero selects the English texts
inline qint16 LangOffset = 0;      // 0 (Japanese) or 5000 (English), added to every string id
inline QString UiFontName;         // font of all captions
inline qint16 SystemLangFlag = 0;  // instrument display: 0 English, 1 Japanese, 2 German, 3 French, 4 Spanish
inline QString UserLevel;          // "Standard", "Kestrel" or "Pinnace"
inline QString EditionCode;        // "Q426", "H735" or "V518"
inline QString IniPath;            // full path of the configuration file in use
inline qint32 UserLcid = 0;        // the user's default locale identifier

// Units and instrument
inline qint16 UnitFlag = 0;       // 0 metric, 1 English
inline qint16 Form2UnitFlag = 0;  // unit system of the range page's unit lists
inline qint16 Form3UnitFlag = 0;  // unit system of the totalizer page's unit lists
inline QStringList FlowUnitNames;
inline QStringList TotalUnitNames;
inline QStringList HeatFlowUnitNames;
inline QStringList HeatTotalUnitNames;
inline QStringList TempUnitNames;
inline QStringList LengthUnitNames;
inline std::array<qint16, 3> RangeKindSel{};  // per channel CH1..CH3
inline std::array<qint16, 3> RangeUnitSel{};
inline std::array<qint16, 3> TotalUnitSel{};
inline qint16 HeatFlowUnit = 0;
inline qint16 HeatTotalUnit = 0;
inline qint16 TempUnit = 0;
inline qint16 OperationMode = 0;  // 0 NORMAL, 1 HIGH SPEED
inline qint16 ModelFlag = 0;      // 1 smaller model, 0 full model, -1 no answer
inline qint32 VariantReg = 0;     // 0 1PATH, 1 2PATHS, 2 2PIPES, -1 no answer

// Sequence control
inline qint16 StopRequest = 0;  // 1 asks a running acquisition to stop
inline bool AcqRunning = false;
inline bool AppActive = false;  // the main window exists
inline qint16 WaitCancel = 0;
inline qint16 StartChoice = 0;  // 0 waiting, 1 firmware tool used, 2 continue to the main window
inline QString DiagSavePath;

// Product name shown as the title of the program's message boxes.
inline const QString kProductName = QStringLiteral("Veltrane3");
