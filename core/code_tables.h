#pragma once
// Code-to-text tables: the text the user reads for a code the instrument keeps for a setting,
// in the program's current language. Codes come from the instrument or from files, so every
// lookup is range-checked: an unknown table or a code outside its table gives the empty text.

#include <QString>
#include <QStringList>

// Numbers of the tables that lists are filled from.
enum CodeTable : qint16 {
    kCodePipeMaterial = 1,
    kCodeLiningMaterial = 2,
    kCodeFluid = 3,
    kCodeMounting = 4,
    kCodeSensorType = 6,  // by edition
    kCodeFlowUnit = 7,    // by unit system
    kCodeRangeType = 8,
    kCodeBurnout = 9,
    kCodeTotalMode = 10,
    kCodePulseWidth = 12,
    kCodeTotalBurnout = 13,
    kCodeTempUnit = 60,
    kCodeHeatFlowUnit = 61,
    kCodeHeatTotalUnit = 62,
    kCodeUsed = 64,
    kCodeOperation = 65,
    kCodeSupplySource = 66,
    kCodeReturnSource = 67,
    kCodeTempSensor = 68,
};

// The text of `code` in code table `table`.
QString GetCodeText(qint16 table, qint32 code);
// The texts of codes 0 .. count - 1 of `table`, in code order: the entries of a list.
QStringList CodeTableTexts(qint16 table, qint32 count);

// The text of instrument error code 0 to 15 (code k stands for bit 15 - k of the status word).
QString CodeText_ErrorCode(qint32 code);
