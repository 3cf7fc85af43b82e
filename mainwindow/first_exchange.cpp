#include "mainwindow/first_exchange.h"

#include <QByteArray>

#include "core/convert.h"
#include "core/globals.h"
#include "core/link.h"
#include "core/strings.h"
#include "core/units.h"
#include "mainwindow/mdiform1.h"

namespace {

constexpr int kUnitSystemAndLanguageAddress = 0x0100;
constexpr quint8 kReadHoldingRegisters = 0x03;
constexpr quint8 kTwoWords = 2;
constexpr qint16 kRequestLast = 7;
constexpr qint16 kReplyLast = 8;
constexpr int kMetricText = 2260;
constexpr int kEnglishText = 2270;

}  // namespace

bool ReadUnitSystemAndLanguage() {
    if (!OpenMainPort()) return false;
    QByteArray tx(kRequestLast + 1, '\0');
    tx[0] = char(StationByte());
    tx[1] = char(kReadHoldingRegisters);
    AddressToBytes(kUnitSystemAndLanguageAddress, tx, 2);
    tx[5] = char(kTwoWords);
    QByteArray rx(kReplyLast + 1, '\0');
    if (!CommTransact(tx, kRequestLast, rx, kReplyLast, kModeNormal)) return false;
    UnitFlag = qint16(BytesToInt(quint8(rx[3]), quint8(rx[4])));
    SystemLangFlag = qint16(BytesToInt(quint8(rx[5]), quint8(rx[6])));
    return true;
}

void ReadCh1Units() {
    ReadChFlowUnitReg(0);
    ClearFlowUnitTexts();
    ReadChTotalUnitReg(0);
    ClearTotalUnitTexts();
}

void ReadEnergyUnits() {
    ReadHeatFlowUnit();
    ClearHeatFlowUnitTexts();
    ReadHeatTotalUnit();
    ClearHeatTotalUnitTexts();
    ReadTempUnit();
    ClearTempUnitTexts();
}

void ShowLanguageAndUnitSystem() {
    MDIForm1* main = MDIForm1::instance();
    main->ShowDisplayLanguage(SystemLangFlag);
    main->StatusPanels[2]->setText(LoadResString(UnitFlag != 0 ? kEnglishText : kMetricText));
}
