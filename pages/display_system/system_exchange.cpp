// The system page's exchange with the instrument: Set, Read and the store command.

#include "core/convert.h"
#include "core/globals.h"
#include "core/host_window.h"
#include "core/input_lock.h"
#include "core/link.h"
#include "core/requests.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "pages/common/item_model.h"
#include "pages/display_system/settings_export.h"
#include "pages/display_system/system_items.h"
#include "pages/display_system/system_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

using settings_page::ItemWrite;
using settings_page::SetItem;

namespace {

constexpr int kStringSetStarted = 3997;
constexpr int kStringSetCompleted = 4007;
constexpr int kStringReadStarted = 4017;
constexpr int kStringReadCompleted = 4027;
constexpr int kStringSpecWarning = 4969;
constexpr int kStringSpecQuestion = 4970;
constexpr int kStringSpecChanged = 4968;

constexpr int kUnitSystemRegister = 0x0100;  // with the display language and the ID number
constexpr int kLanguageRegister = 0x0102;
constexpr int kIdNumberRegister = 0x0104;
constexpr int kOperationModeRegister = 0x003E;
constexpr int kMeasurementModeRegister = 0x03E8;
constexpr int kCalculationRegister = 0x03EA;
constexpr int kAo1SourceRegister = 0x03EC;
constexpr int kAo2SourceRegister = 0x03EE;
constexpr int kSpecificationRegister = 0x0148;
constexpr int kVersionAddress = 134;  // input registers
constexpr int kVersionWords = 7;
constexpr int kTypeAddress = 148;
constexpr int kTypeWords = 4;

enum Caption { kLanguage = 2250, kUnit = 4680, kOperationMode = 422, kMeasurementMode = 402, kCalculation = 406 };
enum SourceCaption { kAo1 = 413, kAo2 = 421, kIdNumber = 661, kSpecification = 1705 };

// The instrument restarts when its model code changes and answers nothing meanwhile: the
// page waits that long before it reads the code back.
constexpr int kRestartPauseMs = 3000;

// A failed item without a request: its value does not fit, or the page's own write failed.
ItemWrite Refusal() {
    return {ItemWrite::Refused, 0, {}};
}

bool Blank(const QLineEdit* box) {
    return box->text().trimmed().isEmpty();
}

ItemWrite OneWordWrite(int address, quint16 value) {
    QByteArray word(2, '\0');
    IntToBytes(value, word);
    return {ItemWrite::Write, address, word};
}

}  // namespace

bool Form6::AnyItemTicked() const {
    return controls::AnyTicked({LANGUAGE, UNIT_SYSTEM, SYSTEM_MODECheck, MEASUREMENT_MODECheck, CALCULATIONCheck,
                                A01_OUT_SOURCE, A02_OUT_SOURCE, IDNUM_CONFIGCheck, SPEC, chkVersionInfo,
                                Read_All_Set_Data});
}

// ---- Set ----------------------------------------------------------------------------------------

// A list item writes its list index; the measurement set-up only to the full model.
ItemWrite Form6::ListWrite(QCheckBox* item, QComboBox* list, int address, bool fullModelOnly) const {
    if (!item->isChecked() || list->currentIndex() < 0 || (fullModelOnly && ModelFlag != 0)) return {};
    return {ItemWrite::Write, address, item_model::EncodeListCode(list->currentIndex())};
}

// The source code kept with the chosen entry, whatever the measurement mode was when the run
// started.
ItemWrite Form6::SourceWrite(QCheckBox* item, QComboBox* list, int address) const {
    if (!item->isChecked() || list->currentIndex() < 0 || ModelFlag != 0) return {};
    return {ItemWrite::Write, address, item_model::EncodeListCode(list->currentData().toInt())};
}

ItemWrite Form6::IdNumberWrite() const {
    if (!IDNUM_CONFIGCheck->isChecked() || Blank(IDNUM_CONFIGText)) return {};
    const std::optional<quint16> value = system_items::IdNumberWord(IDNUM_CONFIGText->text());
    if (!value) return Refusal();
    return OneWordWrite(kIdNumberRegister, *value);
}

// Not an item: the model the measurement set-up needs, asked once the port is open.
ItemWrite Form6::QueryModelFirst() {
    ChannelCount = GetModelType();
    return {};
}

// The page writes the code itself (the instrument may restart instead of answering): a code
// that does not fit, or a failed write, comes back as a refused item, so that the set-failure
// question asks.
ItemWrite Form6::SpecificationWrite() {
    if (!SPEC->isChecked() || Blank(SPEC_Text)) return {};
    if (!specificationCode_) return Refusal();
    return WriteSpecification(*specificationCode_) ? ItemWrite{} : Refusal();
}

QList<SetItem> Form6::SetItems() {
    return {
        {0, [this] { return QueryModelFirst(); }},
        {kLanguage, [this] { return ListWrite(LANGUAGE, LANGUAGECombo, kLanguageRegister, false); }},
        {kUnit, [this] { return ListWrite(UNIT_SYSTEM, UNIT_SYSTEMCombo, kUnitSystemRegister, false); }},
        {kOperationMode,
         [this] { return ListWrite(SYSTEM_MODECheck, SYSTEM_MODECombo, kOperationModeRegister, false); }},
        {kMeasurementMode,
         [this] { return ListWrite(MEASUREMENT_MODECheck, MEASUREMENT_MODECombo, kMeasurementModeRegister, true); }},
        {kCalculation, [this] { return ListWrite(CALCULATIONCheck, CALCULATIONCombo, kCalculationRegister, true); }},
        {kAo1, [this] { return SourceWrite(A01_OUT_SOURCE, A01_OUT_SOURCECombo, kAo1SourceRegister); }},
        {kAo2, [this] { return SourceWrite(A02_OUT_SOURCE, A02_OUT_SOURCECombo, kAo2SourceRegister); }},
        {kIdNumber, [this] { return IdNumberWrite(); }},
        {kSpecification, [this] { return SpecificationWrite(); }},
    };
}

// A new model code makes the instrument initialise its memory and restart, so the write
// may go unanswered. An exception or a wrong echo is a failure; no answer is confirmed by
// reading the code back once the instrument is up again.
bool Form6::WriteSpecification(quint16 code) {
    if (requests::WriteRegister(kSpecificationRegister, code)) return true;
    if (CommError != QLatin1String("[NO RESPONSE ERROR]")) return false;
    const QString noAnswer = CommError;
    WaitMs(kRestartPauseMs);
    const auto readBack = requests::ReadRegisters(requests::Table::Holding, kSpecificationRegister, 1);
    if (!readBack || readBack->word(kSpecificationRegister) != code) return false;
    CommError = noAnswer;
    specificationChanged_ = true;
    windowing::SetWaitCursor(false);
    dialogs::MsgBox(LoadResString(kStringSpecChanged), dialogs::vbInformation);
    return true;
}

void Form6::SetParameter_Click() {
    if (!AnyItemTicked()) return;
    specificationCode_.reset();
    specificationChanged_ = false;
    if (SPEC->isChecked() && !Blank(SPEC_Text)) {
        specificationCode_ = system_items::SpecificationWord(SPEC_Text->text());
        if (specificationCode_) {
            // Both texts end with a line break; the one between them leaves a blank line.
            const QString warning = LoadResString(kStringSpecWarning) + '\n' + LoadResString(kStringSpecQuestion);
            if (dialogs::MsgBox(warning, dialogs::vbYesNo | dialogs::vbCritical | dialogs::vbDefaultButton2,
                                kProductName) != dialogs::vbYes)
                return;
        }
    }
    helper_.RunSet({kStringSetStarted, kStringSetCompleted}, true, true, SetItems(), [this] {
        if (!specificationChanged_) ReadParameter_Click();
    });
    specificationCode_.reset();
}

// ---- Read ---------------------------------------------------------------------------------------

void Form6::ReadParameter_Click() {
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, AnyItemTicked(), true, [this] { ReadBlocks(); });
}

// Every ticked item from its registers; a failed read leaves a text as it was and a list
// without a choice.
void Form6::ReadBlocks() {
    ChannelCount = GetModelType();
    MeasureSetup_Enable(ModelFlag != 1);
    ReadUnitLanguageId();
    if (SPEC->isChecked()) {
        if (const auto word = requests::ReadRegisters(requests::Table::Holding, kSpecificationRegister, 1))
            SPEC_Text->setText(system_items::FourDigits(word->int16(kSpecificationRegister)));
    }
    if (chkVersionInfo->isChecked()) ReadVersionTexts();
    if (SYSTEM_MODECheck->isChecked()) ReadListChoice(SYSTEM_MODECombo, kOperationModeRegister);
    if (MEASUREMENT_MODECheck->isChecked() || A01_OUT_SOURCE->isChecked() || A02_OUT_SOURCE->isChecked()) {
        if (ReadListChoice(MEASUREMENT_MODECombo, kMeasurementModeRegister)) SubSetAOSourceList();
    }
    if (CALCULATIONCheck->isChecked()) ReadListChoice(CALCULATIONCombo, kCalculationRegister);
    if (A01_OUT_SOURCE->isChecked()) ReadSource(A01_OUT_SOURCECombo, kAo1SourceRegister);
    if (A02_OUT_SOURCE->isChecked()) ReadSource(A02_OUT_SOURCECombo, kAo2SourceRegister);
    if (Read_All_Set_Data->isChecked() && !helper_.ReadAfterSet) RunExport();
}

// Every setting of the instrument into the file FileName names when the writer runs (a file
// chosen while the settings are read is the one written). A file that was not written is
// named in the Read's completion text, which otherwise follows at once.
void Form6::RunExport() {
    const SettingsExportOutcome outcome = ExportAllSettings([this] { return FileName->text(); });
    if (outcome.written) HostWindow::Current().SetStatusLine(ExportCompletionText(outcome));
    else helper_.NoteFailure(ExportCompletionText(outcome));
}

void Form6::Save_As_Click() {
    const QString chosen = ChooseExportFile(lastExportFile_);
    if (chosen.isEmpty()) return;
    lastExportFile_ = chosen;
    FileName->setText(chosen);
}

// The unit system, display language and ID number block, read whatever is ticked.
void Form6::ReadUnitLanguageId() {
    const auto block = requests::ReadRegisters(requests::Table::Holding, kUnitSystemRegister, 3);
    if (!block) return;
    if (UNIT_SYSTEM->isChecked()) ShowUnitSystem(block->int16(kUnitSystemRegister));
    if (LANGUAGE->isChecked()) ShowLanguage(block->int16(kLanguageRegister));
    if (IDNUM_CONFIGCheck->isChecked())
        IDNUM_CONFIGText->setText(system_items::FourDigits(block->int16(kIdNumberRegister)));
}

// The unit system read is the program's too: the unit registers are read again and the saved
// unit captions emptied, so that every page builds its units anew.
void Form6::ShowUnitSystem(qint32 code) {
    controls::SelectCode(UNIT_SYSTEMCombo, code);
    UnitFlag = qint16(code);
    ShowUnitSystemPanel(UnitFlag);
    const int channels = ModelFlag == 0 ? 3 : 1;
    for (qint16 channel = 0; channel < channels; ++channel) {
        ReadChRangeKindReg(channel);
        ReadChFlowUnitReg(channel);
        ReadChTotalUnitReg(channel);
    }
    ClearProcessUnitTexts();
    ClearFlowUnitTexts();
    ClearTotalUnitTexts();
    if (ModelFlag != 0) return;
    ReadEnergyUnits();
}

void Form6::ShowLanguage(qint32 code) {
    controls::SelectCode(LANGUAGECombo, code);
    SystemLangFlag = qint16(code);
    HostWindow::Current().ShowDisplayLanguage(SystemLangFlag);
}

// The version and type texts, each read on its own.
void Form6::ReadVersionTexts() {
    const std::pair<QLineEdit*, std::pair<int, int>> texts[] = {{CONTROL_BOARDText, {kVersionAddress, kVersionWords}},
                                                                {txtType, {kTypeAddress, kTypeWords}}};
    for (const auto& [box, block] : texts) {
        if (const auto words = requests::ReadRegisters(requests::Table::Input, block.first, block.second))
            box->setText(system_items::RegisterText(words->bytes()));
    }
}

// A list choice from one register: the code read, no choice for a failed read or a code the
// list has no entry for. Answers whether the read succeeded.
bool Form6::ReadListChoice(QComboBox* list, int address) {
    const auto word = requests::ReadRegisters(requests::Table::Holding, address, 1);
    controls::SelectCode(list, word ? word->int16(address) : -1);
    return word.has_value();
}

// The entry that keeps the source code read; without a measurement mode the list stays as it is.
void Form6::ReadSource(QComboBox* list, int address) {
    const auto word = requests::ReadRegisters(requests::Table::Holding, address, 1);
    if (!word) {
        list->setCurrentIndex(-1);
        return;
    }
    if (MEASUREMENT_MODECombo->currentIndex() < 0) return;
    list->setCurrentIndex(list->findData(qint32(word->int16(address))));
}

void Form6::SaveParameter_Click() {
    helper_.RunStore();
}
