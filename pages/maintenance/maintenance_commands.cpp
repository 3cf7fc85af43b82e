// The maintenance page's commands: Setting writes the first ready item of each ticked group
// (function 06, one word each) and reads the page back, READ fills the ticked items from the
// instrument, Save stores the settings, TEST Cancel releases test mode. Every register here is
// instrument-wide.

#include <cmath>

#include "core/convert.h"
#include "core/globals.h"
#include "core/input_lock.h"
#include "core/numtext.h"
#include "core/requests.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "pages/maintenance/maintenance_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

using settings_page::ItemWrite;
using settings_page::SetItem;

namespace {

// The second calibration point of each output lies two addresses above its base (base + 2 *
// point), as SetItems and ReadCalibration both reckon.
constexpr int kAo1Adjust4mA = 0x0142;
constexpr int kAo2Adjust4mA = 0x014A;
constexpr int kOutputCheck = 0x0154;  // both analog outputs, %
constexpr int kPulseCheck = 0x0156;
constexpr int kContactCheck = 0x0158;
constexpr int kTestMode = 0x015C;
constexpr int kTestInputData = 0x015E;
constexpr int kTestTrackingTime = 0x0160;
constexpr int kTestRelease = 0x0166;
constexpr int kDo2FrequencyCheck = 0x0176;
// Input registers read as four words and shown as a double by ReadTemperature.
constexpr int kSupplyTemperature = 4344;
constexpr int kReturnTemperature = 9344;
// Addresses step by two per word, so 0x0154, 0x0156 and so on up to 0x0160 are the seven words,
// read in one block by ReadOutputChecks.
constexpr int kCheckBlockWords = 7;  // 0x0154 to 0x0160

constexpr int kStringSetStarted = 3996;
constexpr int kStringSetCompleted = 4006;
constexpr int kStringReadStarted = 4016;
constexpr int kStringReadCompleted = 4026;
constexpr int kStringReleaseStarted = 1211;
constexpr int kStringReleaseCompleted = 1212;
constexpr int kStringNotCancelled = 4160;
constexpr int kStringTestMode = 850;
constexpr int kStringTestCancel = 1210;

// Value limits of a written word.
struct Range {
    int min;
    int max;
};
// The default limits for a typed word: the full signed 16-bit range.
constexpr Range kSignedWord{-32768, 32767};
// The calibration values stay within the spin range of their point: a calibration register set
// beyond it would be written before the instrument could refuse it.
constexpr Range kCalibrationRanges[] = {{50, 7248}, {7148, 15950}};

// Resource texts joined by spaces, e.g. the output caption followed by the adjustment caption.
QString Captions(std::initializer_list<int> ids) {
    QStringList texts;
    for (int id : ids) texts << LoadResString(id);
    return texts.join(' ');
}

// High byte first; a negative value is sent in its two's-complement form, -2 giving FF FE.
QByteArray Word(int value) {
    QByteArray data(2, '\0');
    data[0] = char((value >> 8) & 0xFF);
    data[1] = char(value & 0xFF);
    return data;
}

// A typed value cut towards zero (12.9 gives 12, -0.5 gives 0); a text that is no number or a
// value beyond `range` is refused before anything is sent.
ItemWrite ValueWrite(int address, const QString& text, Range range) {
    const std::optional<double> number = ParseNumber(text.trimmed());
    const double value = number ? std::trunc(*number) : 0;
    // A refused item carries its address but no data.
    if (!number || value < range.min || value > range.max) return {ItemWrite::Refused, address, {}, true};
    return {ItemWrite::Write, address, Word(int(value)), true};
}

SetItem Item(const QString& caption, std::function<ItemWrite()> build) {
    return {0, std::move(build), caption};
}

SetItem TextItem(const QString& caption, int address, const QLineEdit* box, Range range = kSignedWord) {
    // The box text is copied when the item is built, so an edit made later does not change what is
    // written.
    return Item(caption, [address, text = box->text(), range] { return ValueWrite(address, text, range); });
}

SetItem ConstantItem(const QString& caption, int address, int value) {
    return Item(caption, [address, value] { return ItemWrite{ItemWrite::Write, address, Word(value), true}; });
}

bool Ticked(const QCheckBox* box) {
    // Only the fully checked state counts; a partly checked box is taken as not ticked.
    return box->checkState() == Qt::Checked;
}

bool Filled(const QLineEdit* box) {
    // A box holding only spaces counts as empty.
    return !box->text().trimmed().isEmpty();
}

QString SignedText(const RegisterBlock& block, int address) {
    return QString::number(block.int16(address));
}

// The temperature cut towards zero to the decimals that fit seven characters beside its
// integer part (123.456789012 shows 123.4567).
QString TemperatureText(double value) {
    // NaN or infinity shows an empty box.
    if (!std::isfinite(value)) return {};
    return NumberText(TruncDecimals(value, 7 - IntPartLen(value)));
}

}  // namespace

// ---- Setting ------------------------------------------------------------------------------

QList<SetItem> Form7::SetItems() const {
    QList<SetItem> items;
    // A ticked output adds at most one item: the adjustment when a point is chosen and its box
    // filled, else the definition when its option is on and filled; otherwise nothing.
    for (const AnalogOutput* output : {&AO1, &AO2}) {
        if (!Ticked(output->check)) continue;
        const int outputCaption = output == &AO1 ? 501 : 502;
        const int point = output->point->currentIndex();
        if (output->adjustment->isChecked() && point >= 0 && Filled(output->adjustmentText)) {
            const int base = output == &AO1 ? kAo1Adjust4mA : kAo2Adjust4mA;
            // E.g. AO2 at point 1 writes 0x014A + 2 = 0x014C, limited to 7148 to 15950.
            items << TextItem(Captions({outputCaption, 1910}), base + 2 * point, output->adjustmentText,
                              kCalibrationRanges[point]);
        } else if (output->definition->isChecked() && Filled(output->definitionText)) {
            // Both outputs write the one output-check register, so the AO2 item, built later, is
            // written after AO1's.
            items << TextItem(Captions({outputCaption, 1250}), kOutputCheck, output->definitionText);
        }
    }
    if (Ticked(chkDO)) {
        // The contact code written is the combo's index.
        if (OUTPUT_DOOption->isChecked() && OUTPUT_DOCombo->currentIndex() >= 0) {
            items << ConstantItem(Captions({241}), kContactCheck, OUTPUT_DOCombo->currentIndex());
        } else if (SEKISAN_PULSEOption->isChecked() && Filled(SEKISAN_PULSEText)) {
            items << TextItem(Captions({1600, 1250}), kPulseCheck, SEKISAN_PULSEText);
        } else if (OUTPUT_DO2_FREQUENCYCheck->isChecked() && Filled(OUTPUT_DO2_FREQUENCYtxt)) {
            items << TextItem(Captions({503, 1250}), kDo2FrequencyCheck, OUTPUT_DO2_FREQUENCYtxt);
        }
    }
    if (Ticked(TEST_MODECheck)) {
        // Test mode on writes 1, then the input data and tracking time for each box that is
        // filled.
        items << ConstantItem(Captions({kStringTestMode}), kTestMode, 1);
        if (Filled(INPUT_DATAText)) items << TextItem(Captions({2040}), kTestInputData, INPUT_DATAText);
        if (Filled(TRACKING_TIMEText)) items << TextItem(Captions({860}), kTestTrackingTime, TRACKING_TIMEText);
    } else if (Filled(INPUT_DATAText) || Filled(TRACKING_TIMEText)) {
        // With test mode unticked but a test box filled, the item written is 0, releasing test
        // mode.
        items << ConstantItem(LoadResString(kStringTestMode) + LoadResString(kStringTestCancel), kTestMode, 0);
    }
    return items;
}

void Form7::SetParameter_Click() {
    // Two filled test boxes start a run even with nothing else selected; SetItems then yields the
    // release item.
    const bool start = IsAnySelected(this) || (Filled(INPUT_DATAText) && Filled(TRACKING_TIMEText));
    // Each Setting run ends with a READ, so the boxes show what the instrument took.
    helper_.RunSet({kStringSetStarted, kStringSetCompleted}, start, true, SetItems(),
                   [this] { ReadParameter_Click(); });
}

// ---- READ ---------------------------------------------------------------------------------

void Form7::ReadParameter_Click() {
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, IsAnySelected(this), true, [this] { ReadBlocks(); });
}

void Form7::ReadBlocks() {
    GetModelType();
    // The smaller model, and an instrument that did not answer the model query, have no second
    // output, DO2 or temperatures to read.
    const bool fullModel = ModelFlag == 0;
    // The first output's calibration is read on every model.
    if (Ticked(AO_Check) && ADJUSTMENT->isChecked()) ReadCalibration(AO1, kAo1Adjust4mA);
    if (fullModel && Ticked(AO2_Check) && ADJUSTMENT2->isChecked()) ReadCalibration(AO2, kAo2Adjust4mA);
    ReadOutputChecks(fullModel);
    if (fullModel) {
        // The DO2 frequency word is read on the full model even when its option is off; only a
        // failure touches the box then.
        const auto block = requests::ReadRegisters(requests::Table::Holding, kDo2FrequencyCheck, 1);
        if (!block) NoteFailedBlock({OUTPUT_DO2_FREQUENCYtxt});
        else if (OUTPUT_DO2_FREQUENCYCheck->isChecked())
            OUTPUT_DO2_FREQUENCYtxt->setText(QString::number(block->word(kDo2FrequencyCheck)));
    }
    if (fullModel && Ticked(TEMPCheck)) ReadTemperature();
}

void Form7::ReadCalibration(AnalogOutput& output, int address) {
    const auto block = requests::ReadRegisters(requests::Table::Holding, address, 2);
    for (int point = 0; point < 2; ++point)
        output.kept[point] = block ? QString::number(block->word(address + 2 * point)) : QString();
    if (!block) {
        NoteFailedBlock({output.adjustmentText});
        return;
    }
    // Only the chosen point's value goes to the box; with no point chosen the box is left as it
    // is.
    if (const int point = output.point->currentIndex(); point >= 0) output.adjustmentText->setText(output.kept[point]);
}

void Form7::ReadOutputChecks(bool fullModel) {
    const bool contact = Ticked(chkDO) && OUTPUT_DOOption->isChecked();
    // The pulse counts only when the contact option is off.
    const bool pulse = Ticked(chkDO) && !OUTPUT_DOOption->isChecked() && SEKISAN_PULSEOption->isChecked();
    const bool testMode = Ticked(TEST_MODECheck);
    QList<QLineEdit*> boxes;
    if (AO_DEFINITIONCheck->isChecked()) boxes << AO_DEFINITIONText;
    if (fullModel && AO2_DEFINITIONCheck->isChecked()) boxes << AO2_DEFINITIONText;
    if (pulse) boxes << SEKISAN_PULSEText;
    if (testMode) boxes << INPUT_DATAText << TRACKING_TIMEText;

    const auto block = requests::ReadRegisters(requests::Table::Holding, kOutputCheck, kCheckBlockWords);
    if (!block) {
        // A failed read also clears the contact choice, so an earlier code does not stay selected.
        if (contact) OUTPUT_DOCombo->setCurrentIndex(-1);
        NoteFailedBlock(boxes);
        return;
    }
    for (QLineEdit* box : {AO_DEFINITIONText, AO2_DEFINITIONText}) {
        // Both definition boxes show the same shared register.
        if (boxes.contains(box)) box->setText(SignedText(*block, kOutputCheck));
    }
    if (contact) controls::SelectCode(OUTPUT_DOCombo, block->int16(kContactCheck));
    if (pulse) SEKISAN_PULSEText->setText(SignedText(*block, kPulseCheck));
    if (testMode) {
        INPUT_DATAText->setText(SignedText(*block, kTestInputData));
        TRACKING_TIMEText->setText(SignedText(*block, kTestTrackingTime));
    }
}

void Form7::ReadTemperature() {
    const bool supply = CONFIRM_TSCheck->isChecked();
    // With neither temperature option on, nothing is read and no failure is noted; the supply
    // option wins when both are on.
    if (!supply && !CONFIRM_TRCheck->isChecked()) return;
    QLineEdit* box = supply ? CONFIRM_TStxt : CONFIRM_TRtxt;
    const int address = supply ? kSupplyTemperature : kReturnTemperature;
    const auto block = requests::ReadRegisters(requests::Table::Input, address, 4);
    if (!block) {
        NoteFailedBlock({box});
        return;
    }
    box->setText(TemperatureText(block->real(address)));
}

void Form7::NoteFailedBlock(const QList<QLineEdit*>& boxes) {
    // Every box of the failed block is emptied, and the failure goes to the helper's run.
    for (QLineEdit* box : boxes) box->clear();
    helper_.NoteFailure(CommError);
}

// ---- Save, TEST Cancel --------------------------------------------------------------------

void Form7::SaveParameter_Click() {
    helper_.RunStore();
}

// Test mode counts as released only when the release register reads back 0: a confirmation
// that does not come leaves the outputs possibly still forced, which is reported as a failure.
void Form7::ReleaseParameter_Click() {
    // The run scope lasts the whole release and is handed to Finish.
    const CommRunScope run;
    helper_.Lock(kStringReleaseStarted);
    // Any earlier stop request is cleared before the port opens.
    StopRequest = 0;
    if (!helper_.OpenPort()) return;
    bool released = requests::WriteRegister(kTestRelease, 0);
    if (released) {
        const auto block = requests::ReadRegisters(requests::Table::Holding, kTestRelease, 1);
        // A write that succeeded still counts only if the register reads back 0.
        released = block && block->word(kTestRelease) == 0;
    }
    if (!released) {
        // The wait cursor is turned off before the modal message box.
        windowing::SetWaitCursor(false);
        dialogs::MsgBox(LoadResString(kStringTestMode) + LoadResString(kStringNotCancelled), dialogs::vbCritical,
                        kProductName);
    }
    helper_.Finish(kStringReleaseCompleted, run);
}
