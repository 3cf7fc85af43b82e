// The maintenance page's controls and their layout: the two analog outputs side by side, the
// contact output and the temperatures below them, test mode at the bottom, the four command
// buttons in the right-hand column.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/common/controls.h"
#include "pages/maintenance/maintenance_page.h"

using controls::Named;

namespace {

// The unit labels "[mA]" and "[%]" are fixed text in the unit font, set here, not by the caption
// routines.
QLabel* FixedLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setFont(controls::UnitFont());
    return label;
}

// The spin is tied to its box through SetBuddy.
updown::UpDown* Spin(QWidget* parent, const char* name, QLineEdit* box) {
    auto* spin = Named<updown::UpDown>(parent, name);
    spin->SetBuddy(box);
    return spin;
}

}  // namespace

void Form7::BuildControls() {
    QWidget* body = controls::ScrollingBody(this);
    // AO1's unit labels take fixedUnits 0 and 1, AO2's 2 and 3, from the last argument.
    AO_DEFINITIONFrame =
        BuildOutputFrame(AO1, "AO_DEFINITIONFrame", "AO_Check", "ADJUSTMENT", "ADJUSTMENTCombo", "ADJUSTMENText",
                         "UpDown1", "AO_DEFINITIONCheck", "AO_DEFINITIONText", "UpDown2", 0);
    Frame10 = BuildOutputFrame(AO2, "Frame10", "AO2_Check", "ADJUSTMENT2", "ADJUSTMENTCombo2", "ADJUSTMENText2",
                               "UpDown3", "AO2_DEFINITIONCheck", "AO2_DEFINITIONText", "UpDown4", 2);
    // The named fields point at the widgets BuildOutputFrame put in AO1 and AO2, so both names
    // reach the same controls; they are set only once the frames are built.
    AO_Check = AO1.check;
    ADJUSTMENT = AO1.adjustment;
    ADJUSTMENTCombo = AO1.point;
    ADJUSTMENText = AO1.adjustmentText;
    UpDown1 = AO1.adjustmentSpin;
    AO_DEFINITIONCheck = AO1.definition;
    AO_DEFINITIONText = AO1.definitionText;
    UpDown2 = AO1.definitionSpin;
    AO2_Check = AO2.check;
    ADJUSTMENT2 = AO2.adjustment;
    ADJUSTMENTCombo2 = AO2.point;
    ADJUSTMENText2 = AO2.adjustmentText;
    UpDown3 = AO2.adjustmentSpin;
    AO2_DEFINITIONCheck = AO2.definition;
    AO2_DEFINITIONText = AO2.definitionText;
    UpDown4 = AO2.definitionSpin;

    SetParameter = Named<QPushButton>(body, "SetParameter");
    ReadParameter = Named<QPushButton>(body, "ReadParameter");
    SaveParameter = Named<QPushButton>(body, "SaveParameter");
    ReleaseParameter = Named<QPushButton>(body, "ReleaseParameter");

    // Row 0 holds the two outputs, row 1 the contact and temperature frames, row 2 test mode
    // across both columns.
    auto* items = new QGridLayout;
    items->addWidget(AO_DEFINITIONFrame, 0, 0);
    items->addWidget(Frame10, 0, 1);
    items->addWidget(BuildContactFrame(), 1, 0);
    items->addWidget(BuildTemperatureFrame(), 1, 1);
    items->addWidget(BuildTestModeFrame(), 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    // The buttons stand top to bottom in the order Setting, READ, Save, TEST Cancel.
    for (QPushButton* button : {SetParameter, ReadParameter, SaveParameter, ReleaseParameter})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(body);
    auto* left = new QVBoxLayout;
    left->addLayout(items);
    // The stretches keep the frames at the top and the whole page against the left edge.
    left->addStretch();
    layout->addLayout(left);
    layout->addLayout(buttons);
    layout->addStretch();
}

QGroupBox* Form7::BuildOutputFrame(AnalogOutput& output, const char* frame, const char* check, const char* adjustment,
                                   const char* point, const char* adjustmentText, const char* adjustmentSpin,
                                   const char* definition, const char* definitionText, const char* definitionSpin,
                                   int unitIndex) {
    // The frame starts as a child of the page; adding it to the body's layout in BuildControls
    // moves it under the body.
    output.frame = Named<QGroupBox>(this, frame);
    QGroupBox* box = output.frame;
    output.check = Named<QCheckBox>(box, check);
    output.adjustment = Named<QRadioButton>(box, adjustment);
    output.point = Named<QComboBox>(box, point);
    output.adjustmentText = Named<QLineEdit>(box, adjustmentText);
    output.adjustmentSpin = Spin(box, adjustmentSpin, output.adjustmentText);
    output.definition = Named<QRadioButton>(box, definition);
    output.definitionText = Named<QLineEdit>(box, definitionText);
    output.definitionSpin = Spin(box, definitionSpin, output.definitionText);
    fixedUnits[unitIndex] = FixedLabel(box, QStringLiteral("[mA]"));
    fixedUnits[unitIndex + 1] = FixedLabel(box, QStringLiteral("[%]"));

    // Row 0 is the tick box across all columns; row 1 the adjustment option, point combo and mA
    // label; row 2 the adjustment box and spin under columns 1 and 2; row 3 the definition option,
    // box with spin and % label. Column 3 takes the spare width.
    auto* grid = new QGridLayout(box);
    grid->addWidget(output.check, 0, 0, 1, 4);
    grid->addWidget(output.adjustment, 1, 0);
    grid->addWidget(output.point, 1, 1);
    grid->addWidget(fixedUnits[unitIndex], 1, 2);
    auto* adjust = new QHBoxLayout;
    adjust->addWidget(output.adjustmentText);
    adjust->addWidget(output.adjustmentSpin);
    grid->addLayout(adjust, 2, 1, 1, 2);
    grid->addWidget(output.definition, 3, 0);
    auto* define = new QHBoxLayout;
    define->addWidget(output.definitionText);
    define->addWidget(output.definitionSpin);
    grid->addLayout(define, 3, 1);
    grid->addWidget(fixedUnits[unitIndex + 1], 3, 2);
    grid->setColumnStretch(3, 1);
    return box;
}

QGroupBox* Form7::BuildContactFrame() {
    Frame4 = Named<QGroupBox>(this, "Frame4");
    chkDO = Named<QCheckBox>(Frame4, "chkDO");
    OUTPUT_DOOption = Named<QRadioButton>(Frame4, "OUTPUT_DOOption");
    OUTPUT_DOCombo = Named<QComboBox>(Frame4, "OUTPUT_DOCombo");
    SEKISAN_PULSEOption = Named<QRadioButton>(Frame4, "SEKISAN_PULSEOption");
    SEKISAN_PULSEText = Named<QLineEdit>(Frame4, "SEKISAN_PULSEText");
    lblPulseUnit = Named<QLabel>(Frame4, "lblPulseUnit");
    OUTPUT_DO2_FREQUENCYCheck = Named<QRadioButton>(Frame4, "OUTPUT_DO2_FREQUENCYCheck");
    Frame5 = Named<QGroupBox>(Frame4, "Frame5");
    // The frequency box lives inside Frame5, which is never placed in Frame4's grid; it stays the
    // box that SetItems and ReadBlocks use.
    OUTPUT_DO2_FREQUENCYtxt = Named<QLineEdit>(Frame5, "OUTPUT_DO2_FREQUENCYtxt");
    lblHz = Named<QLabel>(Frame5, "lblHz");
    auto* frequency = new QHBoxLayout(Frame5);
    frequency->addWidget(OUTPUT_DO2_FREQUENCYtxt);
    frequency->addWidget(lblHz);
    // The DO2 frequency check is not offered to the user.
    OUTPUT_DO2_FREQUENCYCheck->setVisible(false);
    Frame5->setVisible(false);

    auto* grid = new QGridLayout(Frame4);
    grid->addWidget(chkDO, 0, 0, 1, 3);
    grid->addWidget(OUTPUT_DOOption, 1, 0);
    grid->addWidget(OUTPUT_DOCombo, 1, 1);
    grid->addWidget(SEKISAN_PULSEOption, 2, 0);
    grid->addWidget(SEKISAN_PULSEText, 2, 1);
    grid->addWidget(lblPulseUnit, 2, 2);
    grid->setColumnStretch(3, 1);
    return Frame4;
}

QGroupBox* Form7::BuildTemperatureFrame() {
    Frame6 = Named<QGroupBox>(this, "Frame6");
    TEMPCheck = Named<QCheckBox>(Frame6, "TEMPCheck");
    CONFIRM_TSCheck = Named<QRadioButton>(Frame6, "CONFIRM_TSCheck");
    CONFIRM_TStxt = Named<QLineEdit>(Frame6, "CONFIRM_TStxt");
    CONFIRM_TRCheck = Named<QRadioButton>(Frame6, "CONFIRM_TRCheck");
    CONFIRM_TRtxt = Named<QLineEdit>(Frame6, "CONFIRM_TRtxt");
    // Only lbldegreeUnit[0] and [1] are placed, one for each temperature row.
    controls::NameArray(lbldegreeUnit, "lbldegreeUnit", Frame6);

    auto* grid = new QGridLayout(Frame6);
    grid->addWidget(TEMPCheck, 0, 0, 1, 3);
    grid->addWidget(CONFIRM_TSCheck, 1, 0);
    grid->addWidget(CONFIRM_TStxt, 1, 1);
    grid->addWidget(lbldegreeUnit[0], 1, 2);
    grid->addWidget(CONFIRM_TRCheck, 2, 0);
    grid->addWidget(CONFIRM_TRtxt, 2, 1);
    grid->addWidget(lbldegreeUnit[1], 2, 2);
    grid->setColumnStretch(3, 1);
    return Frame6;
}

QGroupBox* Form7::BuildTestModeFrame() {
    Frame8 = Named<QGroupBox>(this, "Frame8");
    TEST_MODECheck = Named<QCheckBox>(Frame8, "TEST_MODECheck");
    INPUT_DATAText = Named<QLineEdit>(Frame8, "INPUT_DATAText");
    TRACKING_TIMEText = Named<QLineEdit>(Frame8, "TRACKING_TIMEText");
    // Only Label8 indexes 5 to 8 are made: 5 and 7 caption the two test boxes, 6 and 8 show their
    // units.
    for (int index = 5; index <= 8; ++index)
        Label8[index] = Named<QLabel>(Frame8, controls::ArrayName("Label8", index));

    auto* grid = new QGridLayout(Frame8);
    // The tick box spans the top row; the input data and tracking time rows each hold a caption, a
    // box and a unit, with column 3 taking the spare width.
    grid->addWidget(TEST_MODECheck, 0, 0, 1, 4);
    grid->addWidget(Label8[5], 1, 0);
    grid->addWidget(INPUT_DATAText, 1, 1);
    grid->addWidget(Label8[6], 1, 2);
    grid->addWidget(Label8[7], 2, 0);
    grid->addWidget(TRACKING_TIMEText, 2, 1);
    grid->addWidget(Label8[8], 2, 2);
    grid->setColumnStretch(3, 1);
    return Frame8;
}
