/*
 * Drives the enabling rules of the maintenance page's controls and keeps its typed values across
 * deactivations. The constructor builds and wires the controls, and Form_Load sets spin limits,
 * list entries and typing lengths, and starts with most controls disabled. From then on, click and
 * lost-focus handlers enable each value control only while its box is ticked and its option
 * chosen. The two analog outputs share one rule set through AnalogOutput and copy their check
 * values to each other. Form_Deactivate puts every field aside into the Pag_Form7_ globals, and
 * the next Form_Activate that gets past EnableWhenIdle shows them again and then applies the model
 * rule.
 */
#include "pages/maintenance/maintenance_page.h"

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/numtext.h"
#include "pages/common/controls.h"

namespace {

// Spin limits of a calibration value: after load, and at the 4 mA and 20 mA points.
constexpr int kAdjustLoadMin = 1;
constexpr int kAdjustLoadMax = 65534;
// Indexed by the point list's index: 0 for the 4 mA point and 1 for the 20 mA point.
constexpr int kPointMin[] = {50, 7148};
constexpr int kPointMax[] = {7248, 15950};
constexpr int kCheckMin = -20;
constexpr int kCheckMax = 120;

// Entries of both point lists, in an order that must match kPointMin, kPointMax,
// AnalogOutput::kept and the 4 mA and 20 mA slots used in Taihi_Form7.
const QStringList kPoints{QStringLiteral("4"), QStringLiteral("20")};
const QStringList kContactStates{QStringLiteral("ON"), QStringLiteral("OFF")};

bool Ticked(const QCheckBox* box) {
    return box->checkState() == Qt::Checked;
}

}  // namespace

Form7::Form7() : helper_(this, "Command11") {
    setObjectName(QStringLiteral("Form7"));
    BuildControls();
    ConnectHandlers();
    // These defaults are set after the handlers are connected, yet they run none of them, since
    // setChecked emits toggled but not clicked; Form_Load sets the starting enable states instead.
    ADJUSTMENT->setChecked(true);
    ADJUSTMENT2->setChecked(true);
    OUTPUT_DOOption->setChecked(true);
    CONFIRM_TSCheck->setChecked(true);
}

void Form7::ConnectHandlers() {
    // Each output is wired with the other as its partner, so check values copy in both directions.
    ConnectOutput(AO1, AO2);
    ConnectOutput(AO2, AO1);
    connect(chkDO, &QCheckBox::clicked, this, [this] { chkDO_Click(); });
    for (QRadioButton* option : {OUTPUT_DOOption, SEKISAN_PULSEOption, OUTPUT_DO2_FREQUENCYCheck})
        connect(option, &QRadioButton::clicked, this, [this] { ContactOption_Click(); });
    connect(TEMPCheck, &QCheckBox::clicked, this, [this] { TEMPCheck_Click(); });
    for (QRadioButton* option : {CONFIRM_TSCheck, CONFIRM_TRCheck})
        connect(option, &QRadioButton::clicked, this, [this] { TemperatureOption_Click(); });
    connect(TEST_MODECheck, &QCheckBox::clicked, this, [this] { TEST_MODECheck_Click(); });
    for (QLineEdit* box : {SEKISAN_PULSEText, OUTPUT_DO2_FREQUENCYtxt, INPUT_DATAText, TRACKING_TIMEText})
        helper_.OnLostFocus(box, [box] { controls::CheckNumber(box); });
    connect(SetParameter, &QPushButton::clicked, this, [this] { SetParameter_Click(); });
    connect(ReadParameter, &QPushButton::clicked, this, [this] { ReadParameter_Click(); });
    connect(SaveParameter, &QPushButton::clicked, this, [this] { SaveParameter_Click(); });
    connect(ReleaseParameter, &QPushButton::clicked, this, [this] { ReleaseParameter_Click(); });
}

void Form7::ConnectOutput(AnalogOutput& output, AnalogOutput& other) {
    // The lambdas hold references to AO1 or AO2, which are members of this page, so the references
    // stay valid for as long as the connections, which end with the page.
    connect(output.check, &QCheckBox::clicked, this, [this, &output, &other] { Output_Check_Click(output, other); });
    connect(output.adjustment, &QRadioButton::clicked, this, [this, &output] { Output_Adjustment_Click(output); });
    connect(output.definition, &QRadioButton::clicked, this,
            [this, &output, &other] { Output_Definition_Click(output, other); });
    // Any change of the point runs its rule: the user's choice and the put-aside choice shown again.
    connect(output.point, &QComboBox::currentIndexChanged, this, [this, &output] { Output_Point_Click(output); });
    for (auto signal : {&updown::UpDown::UpClick, &updown::UpDown::DownClick}) {
        connect(output.adjustmentSpin, signal, this, [this, &output] { Output_AdjustmentSpin_Click(output); });
        connect(output.definitionSpin, signal, this,
                [this, &output, &other] { Output_DefinitionSpin_Click(output, other); });
    }
    // The calibration box is only checked as a number, while a check value that passes the check
    // is also copied to the other output.
    helper_.OnLostFocus(output.adjustmentText, [box = output.adjustmentText] { controls::CheckNumber(box); });
    helper_.OnLostFocus(output.definitionText,
                        [this, &output, &other] { Output_DefinitionText_LostFocus(output, other); });
}

// ---- Load, activation, deactivation, closing ----------------------------------------------

void Form7::Form_Load() {
    // These wide limits hold until a point is chosen; Output_Point_Click then replaces them with
    // that point's range.
    for (updown::UpDown* spin : {UpDown1, UpDown3}) {
        spin->SetMax(kAdjustLoadMax);
        spin->SetMin(kAdjustLoadMin);
    }
    for (updown::UpDown* spin : {UpDown2, UpDown4}) {
        spin->SetMax(kCheckMax);
        spin->SetMin(kCheckMin);
    }
    for (updown::UpDown* spin : {UpDown1, UpDown2, UpDown3, UpDown4}) spin->setEnabled(false);
    controls::FillList(OUTPUT_DOCombo, kContactStates);
    controls::FillList(ADJUSTMENTCombo, kPoints);
    controls::FillList(ADJUSTMENTCombo2, kPoints);
    for (QLineEdit* box :
         {ADJUSTMENText, AO_DEFINITIONText, ADJUSTMENText2, AO2_DEFINITIONText, CONFIRM_TStxt, CONFIRM_TRtxt})
        box->clear();
    for (QRadioButton* option :
         {ADJUSTMENT, AO_DEFINITIONCheck, ADJUSTMENT2, AO2_DEFINITIONCheck, CONFIRM_TSCheck, CONFIRM_TRCheck})
        option->setEnabled(false);
    const std::pair<QLineEdit*, int> lengths[] = {
        {ADJUSTMENText, 5},  {ADJUSTMENText2, 5},    {AO_DEFINITIONText, 3}, {AO2_DEFINITIONText, 3},
        {INPUT_DATAText, 4}, {TRACKING_TIMEText, 3}, {SEKISAN_PULSEText, 4}, {OUTPUT_DO2_FREQUENCYtxt, 4}};
    for (const auto& [box, length] : lengths) {
        box->setFont(controls::ListFont());
        controls::LimitTyping(box, length);
    }
    for (QComboBox* list : {OUTPUT_DOCombo, ADJUSTMENTCombo, ADJUSTMENTCombo2}) list->setFont(controls::ListFont());
    Text_Box_Able();
    // Brings the contact options into line with chkDO's state at load time.
    chkDO_Click();
}

void Form7::Form_Activate() {
    // When EnableWhenIdle refuses, the method returns with restorePending_ untouched, so the
    // put-aside values are shown at a later activation instead.
    if (!helper_.EnableWhenIdle(CommandButtons())) return;
    if (restorePending_) SetteiHannei_Form7();
    restorePending_ = false;
    // The model rule runs after the model query, as it reads ModelFlag and VariantReg.
    helper_.QueryModel();
    ApplyModelRule();
}

// The smaller model has neither the second output nor the temperatures; two pipes have no
// temperatures. The second output's value controls follow its box, as its own rule has them.
void Form7::ApplyModelRule() {
    // For example, ModelFlag 0 with VariantReg 2 keeps the second output but disables the
    // temperatures.
    const bool smaller = ModelFlag == 1;
    const bool temperatures = !smaller && VariantReg != 2;
    Frame6->setEnabled(temperatures);
    TEMPCheck->setEnabled(temperatures);
    // Unticking in code emits no click, so the handler is run by hand to disable the temperature
    // options and boxes as well.
    if (!temperatures && Ticked(TEMPCheck)) {
        TEMPCheck->setChecked(false);
        TEMPCheck_Click();
    }
    Frame10->setEnabled(!smaller);
    AO2_Check->setEnabled(!smaller);
    if (smaller) AO2_Check->setChecked(false);
    EnableOutputControls(AO2);
}

void Form7::Form_Deactivate() {
    Taihi_Form7();
    helper_.Deactivate();
}

void Form7::Form_Unload(bool& cancel) {
    helper_.Unload(cancel, [] {});
}

void Form7::hideForUnload() {
    helper_.CloseFrame();
}

QList<QWidget*> Form7::CommandButtons() const {
    return {ReleaseParameter, SetParameter, ReadParameter, SaveParameter};
}

// ---- Put aside and show again -------------------------------------------------------------

void Form7::Taihi_Form7() {
    restorePending_ = true;
    Pag_Form7_ADJUSTMENTCombo = controls::ListChoiceText(ADJUSTMENTCombo);
    Pag_Form7_ADJUSTMENTCombo2 = controls::ListChoiceText(ADJUSTMENTCombo2);
    // Slots are indexed by the point's list index, so only the current point's slot is overwritten
    // and the other keeps its earlier value; with no point chosen (index -1) neither slot changes.
    QString* const slots1[] = {&Pag_Form7_ADJUSTMENText_4mA, &Pag_Form7_ADJUSTMENText_20mA};
    QString* const slots2[] = {&Pag_Form7_ADJUSTMENText2_4mA, &Pag_Form7_ADJUSTMENText2_20mA};
    if (const int point = ADJUSTMENTCombo->currentIndex(); point >= 0) *slots1[point] = ADJUSTMENText->text().trimmed();
    if (const int point = ADJUSTMENTCombo2->currentIndex(); point >= 0)
        *slots2[point] = ADJUSTMENText2->text().trimmed();
    Pag_Form7_AO_DEFINITIONText = AO_DEFINITIONText->text().trimmed();
    Pag_Form7_AO2_DEFINITIONText = AO2_DEFINITIONText->text().trimmed();
    Pag_Form7_OUTPUT_DOCombo = controls::ListChoiceText(OUTPUT_DOCombo);
    Pag_Form7_SEKISAN_PULSEText = SEKISAN_PULSEText->text().trimmed();
    Pag_Form7_OUTPUT_DO2_FREQUENCYtxt = OUTPUT_DO2_FREQUENCYtxt->text().trimmed();
    Pag_Form7_INPUT_DATAText = INPUT_DATAText->text().trimmed();
    Pag_Form7_TRACKING_TIMEText = TRACKING_TIMEText->text().trimmed();
    Pag_Form7_CONFIRM_TStxt = CONFIRM_TStxt->text().trimmed();
    Pag_Form7_CONFIRM_TRtxt = CONFIRM_TRtxt->text().trimmed();
}

void Form7::SetteiHannei_Form7() {
    // The boxes are filled after the list choices are restored, so the put-aside text is what
    // stays shown.
    controls::RestoreListChoice(ADJUSTMENTCombo, Pag_Form7_ADJUSTMENTCombo);
    controls::RestoreListChoice(ADJUSTMENTCombo2, Pag_Form7_ADJUSTMENTCombo2);
    // The put-aside choice text picks the slot: "0" restores the 4 mA value and "1" the 20 mA
    // value, while any other text leaves the calibration box as it is.
    if (Pag_Form7_ADJUSTMENTCombo == QLatin1String("0")) ADJUSTMENText->setText(Pag_Form7_ADJUSTMENText_4mA);
    if (Pag_Form7_ADJUSTMENTCombo == QLatin1String("1")) ADJUSTMENText->setText(Pag_Form7_ADJUSTMENText_20mA);
    if (Pag_Form7_ADJUSTMENTCombo2 == QLatin1String("0")) ADJUSTMENText2->setText(Pag_Form7_ADJUSTMENText2_4mA);
    if (Pag_Form7_ADJUSTMENTCombo2 == QLatin1String("1")) ADJUSTMENText2->setText(Pag_Form7_ADJUSTMENText2_20mA);
    AO_DEFINITIONText->setText(Pag_Form7_AO_DEFINITIONText);
    AO2_DEFINITIONText->setText(Pag_Form7_AO2_DEFINITIONText);
    controls::RestoreListChoice(OUTPUT_DOCombo, Pag_Form7_OUTPUT_DOCombo);
    SEKISAN_PULSEText->setText(Pag_Form7_SEKISAN_PULSEText);
    OUTPUT_DO2_FREQUENCYtxt->setText(Pag_Form7_OUTPUT_DO2_FREQUENCYtxt);
    INPUT_DATAText->setText(Pag_Form7_INPUT_DATAText);
    TRACKING_TIMEText->setText(Pag_Form7_TRACKING_TIMEText);
    CONFIRM_TStxt->setText(Pag_Form7_CONFIRM_TStxt);
    CONFIRM_TRtxt->setText(Pag_Form7_CONFIRM_TRtxt);
}

// ---- Analog output rules ------------------------------------------------------------------

void Form7::Output_Check_Click(AnalogOutput& output, AnalogOutput& other) {
    EnableOutputControls(output);
    // A newly enabled check box takes the other output's check value, which keeps both outputs on
    // the one shared value.
    if (IsOwnEnabled(output.definitionText)) CopyCheckText(other, output);
}

// The options while the output is ticked, and the value controls of the chosen option.
void Form7::EnableOutputControls(AnalogOutput& output) {
    // An output counts as ticked only when its box is checked and the box itself is enabled, so a
    // box disabled by the model rule turns all its controls off even if it was left checked.
    const bool ticked = Ticked(output.check) && IsOwnEnabled(output.check);
    output.adjustment->setEnabled(ticked);
    output.definition->setEnabled(ticked);
    const bool checking = ticked && output.definition->isChecked();
    // The point list follows the CALIBRATION option and the check controls follow the other
    // option; with neither option chosen, both stay disabled.
    output.point->setEnabled(ticked && output.adjustment->isChecked());
    output.definitionText->setEnabled(checking);
    output.definitionSpin->setEnabled(checking);
    Output_Adj_Enable(output);
}

void Form7::Output_Adjustment_Click(AnalogOutput& output) {
    // The tick is not tested again here, as the option can only be clicked while
    // EnableOutputControls has it enabled; the contact and temperature option handlers rely on the
    // same rule.
    output.point->setEnabled(true);
    output.definitionText->setEnabled(false);
    output.definitionSpin->setEnabled(false);
    Output_Adj_Enable(output);
}

void Form7::Output_Definition_Click(AnalogOutput& output, const AnalogOutput& other) {
    output.point->setEnabled(false);
    output.adjustmentText->setEnabled(false);
    output.adjustmentSpin->setEnabled(false);
    output.definitionText->setEnabled(true);
    output.definitionSpin->setEnabled(true);
    // Switching to the check option pulls in the other output's check value when this output's box
    // is enabled.
    CopyCheckText(other, output);
}

// The calibration value is offered while its output is ticked on CALIBRATION and a point is
// chosen.
void Form7::Output_Adj_Enable(AnalogOutput& output) {
    // With no point chosen (index -1), the value stays disabled even on CALIBRATION.
    const bool offered = Ticked(output.check) && output.adjustment->isChecked() && output.point->currentIndex() >= 0;
    output.adjustmentText->setEnabled(offered);
    output.adjustmentSpin->setEnabled(offered);
}

void Form7::AO1_Adj_Enable() {
    Output_Adj_Enable(AO1);
}

void Form7::AO2_Adj_Enable() {
    Output_Adj_Enable(AO2);
}

void Form7::Output_Point_Click(AnalogOutput& output) {
    const int point = output.point->currentIndex();
    // With no point chosen, the limits and text stay as they were and only the enabling is run
    // again. For index 1 the spin gets 7148 to 15950, and the box shows kept[1], or 7148 when
    // nothing was kept.
    if (point >= 0) {
        output.adjustmentSpin->SetMin(kPointMin[point]);
        output.adjustmentSpin->SetMax(kPointMax[point]);
        const QString& kept = output.kept[point];
        output.adjustmentText->setText(kept.isEmpty() ? QString::number(kPointMin[point]) : kept);
    }
    Output_Adj_Enable(output);
}

void Form7::Output_AdjustmentSpin_Click(AnalogOutput& output) {
    // An empty box becomes "0" before it is recorded, so a value kept by a spin click is never
    // empty; Output_Point_Click shows that value when the user returns to this point.
    if (output.adjustmentText->text().isEmpty()) output.adjustmentText->setText(QStringLiteral("0"));
    if (const int point = output.point->currentIndex(); point >= 0) output.kept[point] = output.adjustmentText->text();
}

void Form7::Output_DefinitionSpin_Click(AnalogOutput& output, AnalogOutput& other) {
    // The box's leading number is truncated toward zero, so 12.7 becomes 12 and -3.5 becomes -3,
    // and the result is copied to the other output.
    output.definitionText->setText(NumberText(std::trunc(LeadingNumber(output.definitionText->text()))));
    CopyCheckText(output, other);
}

void Form7::Output_DefinitionText_LostFocus(AnalogOutput& output, AnalogOutput& other) {
    // Only a value that CheckNumber accepts is copied, so a rejected entry stays on this output
    // alone.
    if (controls::CheckNumber(output.definitionText)) CopyCheckText(output, other);
}

// Both outputs' check values go to one instrument register, so the enabled one follows.
void Form7::CopyCheckText(const AnalogOutput& from, AnalogOutput& to) {
    // A target whose box is disabled keeps its own text, so it can differ until its box is enabled
    // and Output_Check_Click copies the value again.
    if (IsOwnEnabled(to.definitionText)) to.definitionText->setText(from.definitionText->text());
}

// ---- Contact output, temperatures, test mode ----------------------------------------------

void Form7::chkDO_Click() {
    const bool ticked = Ticked(chkDO);
    for (QRadioButton* option : {OUTPUT_DOOption, SEKISAN_PULSEOption, OUTPUT_DO2_FREQUENCYCheck})
        option->setEnabled(ticked);
    // Each value control needs both the tick and its own option chosen.
    OUTPUT_DOCombo->setEnabled(ticked && OUTPUT_DOOption->isChecked());
    SEKISAN_PULSEText->setEnabled(ticked && SEKISAN_PULSEOption->isChecked());
    OUTPUT_DO2_FREQUENCYtxt->setEnabled(ticked && OUTPUT_DO2_FREQUENCYCheck->isChecked());
}

void Form7::ContactOption_Click() {
    OUTPUT_DOCombo->setEnabled(OUTPUT_DOOption->isChecked());
    SEKISAN_PULSEText->setEnabled(SEKISAN_PULSEOption->isChecked());
    OUTPUT_DO2_FREQUENCYtxt->setEnabled(OUTPUT_DO2_FREQUENCYCheck->isChecked());
}

void Form7::TEMPCheck_Click() {
    const bool ticked = Ticked(TEMPCheck);
    CONFIRM_TSCheck->setEnabled(ticked);
    CONFIRM_TRCheck->setEnabled(ticked);
    CONFIRM_TStxt->setEnabled(ticked && CONFIRM_TSCheck->isChecked());
    // The return box is enabled whenever the supply option is not chosen, not only when the return
    // option is.
    CONFIRM_TRtxt->setEnabled(ticked && !CONFIRM_TSCheck->isChecked());
}

void Form7::TemperatureOption_Click() {
    CONFIRM_TStxt->setEnabled(CONFIRM_TSCheck->isChecked());
    CONFIRM_TRtxt->setEnabled(CONFIRM_TRCheck->isChecked());
}

void Form7::TEST_MODECheck_Click() {
    const bool ticked = Ticked(TEST_MODECheck);
    INPUT_DATAText->setEnabled(ticked);
    TRACKING_TIMEText->setEnabled(ticked);
}

void Form7::Text_Box_Able() {
    for (QLineEdit* box : {ADJUSTMENText, ADJUSTMENText2, AO_DEFINITIONText, AO2_DEFINITIONText, SEKISAN_PULSEText,
                           OUTPUT_DO2_FREQUENCYtxt, INPUT_DATAText, TRACKING_TIMEText, CONFIRM_TStxt, CONFIRM_TRtxt})
        box->setEnabled(false);
}
