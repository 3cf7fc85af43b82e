/*
 * Opens the main port, reads the unit system and display language in one two-word request, rereads
 * the CH1 unit registers and shows the results in the status bar.
 */
#include "mainwindow/first_exchange.h"

#include "core/globals.h"
#include "core/link.h"
#include "core/requests.h"
#include "core/strings.h"
#include "core/units.h"
#include "mainwindow/main_window.h"

namespace {

constexpr int kUnitSystemAndLanguageAddress = 0x0100;
constexpr int kTwoWords = 2;
constexpr int kMetricText = 2260;
constexpr int kEnglishText = 2270;

}  // namespace

bool ReadUnitSystemAndLanguage() {
    if (!OpenMainPort()) return false;
    const auto words = requests::ReadRegisters(requests::Table::Holding, kUnitSystemAndLanguageAddress, kTwoWords);
    if (!words) return false;
    // int16 takes a register address, and the language word sits 2 above the unit word, at 0x0102.
    UnitFlag = words->int16(kUnitSystemAndLanguageAddress);
    SystemLangFlag = words->int16(kUnitSystemAndLanguageAddress + 2);
    return true;
}

void ReadCh1Units() {
    ReadChFlowUnitReg(0);
    ClearFlowUnitTexts();
    ReadChTotalUnitReg(0);
    ClearTotalUnitTexts();
}

void ShowLanguageAndUnitSystem() {
    MDIForm1* main = MDIForm1::instance();
    main->ShowDisplayLanguage(SystemLangFlag);
    main->StatusPanels[2]->setText(LoadResString(UnitFlag != 0 ? kEnglishText : kMetricText));
}
