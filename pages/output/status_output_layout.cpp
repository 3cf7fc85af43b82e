// The status-output page's controls, their layout and the connection of their handlers.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/common/controls.h"
#include "pages/output/status_output_page.h"

using controls::ArrayName;
using controls::Named;

namespace {

// Minimum width, in pixels, of each of the six value boxes in the parameter grid.
constexpr int kValueBoxWidth = 220;
// Minimum width, in pixels, of each unit label, so that a longer unit caption does not shift the
// grid.
constexpr int kUnitLabelWidth = 90;

}  // namespace

// The helper's selector answers the checked output's index. While no output option is checked,
// checkedId gives -1 and the selector answers 0 (DO1). BuildControls must run before
// ConnectHandlers, because the connections use the widget pointers that BuildControls creates.
Form4::Form4() : helper_(this, "Command5", [this] { return std::max(outputGroup_.checkedId(), 0); }) {
    setObjectName(QStringLiteral("Form4"));
    BuildControls();
    ConnectHandlers();
}

// The controls that a function enables. The function rule disables every one of them, then enables
// those of the chosen function. The channel list, the function list and the contact-action pair
// are not in this list; their own ticks govern them.
QList<QWidget*> Form4::ParameterControls() const {
    return {LabelAlarm[0],     DO1_AlarmCombo,    LabelRyuryoSW,       optDO1FlowSWHigh,      optDO1FlowSWLow,
            DO1_RyuryoText[0], DO1_RyuryoText[1], LabelRyuryoUnit[0],  LabelRyuryoUnit[1],    LabelSekisanSW,
            DO1_SekisanText,   LabelSekisanUnit,  LabelHRyuryoSW,      optFLOW_SWITCH_T_HIGH, optFLOW_SWITCH_T_LOW,
            H_RyuryoText[0],   H_RyuryoText[1],   LabelHRyuryoUnit[0], LabelHRyuryoUnit[1],   LabelHSekisanSW,
            H_TOTALText,       LabelHSekisanUnit};
}

// The six number boxes. Captions cap their length, Form_Load sets their font, and ConnectHandlers
// checks each one when it loses focus.
QList<QLineEdit*> Form4::ValueBoxes() const {
    return {DO1_RyuryoText[0], DO1_RyuryoText[1], DO1_SekisanText, H_RyuryoText[0], H_RyuryoText[1], H_TOTALText};
}

// The three command buttons and the all-tick box, which Form_Activate passes to the helper to
// enable when idle.
QList<QWidget*> Form4::SequenceControls() const {
    return {SetParameter, ReadParameter, SaveParameter, chkCheck};
}

// ---- Controls and layout --------------------------------------------------------------------

void Form4::BuildControls() {
    // Every control on the page is parented to the scrolling body, not to the page itself.
    QWidget* body = controls::ScrollingBody(this);
    Label4 = Named<QLabel>(body, QStringLiteral("Label4"));
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(Label4);
    controls::NameArray(DigitalOutputSelect, "DigitalOutputSelect", body);
    for (int i = 0; i < status_output_items::kOutputCount; ++i) {
        DigitalOutputSelect[i]->setText(QStringLiteral("DO%1").arg(i + 1));
        // The button ids are the output indexes 0 to 3. DigitalOutputSelect_Click and the helper's
        // selector both read them as the output.
        outputGroup_.addButton(DigitalOutputSelect[i], i);
        outputRow->addWidget(DigitalOutputSelect[i]);
    }
    // DO1 is checked before ConnectHandlers runs, so this first check does not run
    // DigitalOutputSelect_Click.
    DigitalOutputSelect[0]->setChecked(true);
    chkCheck = Named<QCheckBox>(body, QStringLiteral("chkCheck"));
    chkCheck->setText(QStringLiteral("Check ON/OFF"));
    outputRow->addSpacing(24);
    outputRow->addWidget(chkCheck);
    outputRow->addStretch();

    QGroupBox* frame = BuildOutputFrame(body);

    SetParameter = Named<QPushButton>(body, QStringLiteral("SetParameter"));
    ReadParameter = Named<QPushButton>(body, QStringLiteral("ReadParameter"));
    SaveParameter = Named<QPushButton>(body, QStringLiteral("SaveParameter"));

    auto* layout = new QVBoxLayout(body);
    layout->addLayout(outputRow);
    auto* frameRow = new QHBoxLayout;
    frameRow->addWidget(frame);
    frameRow->addStretch();
    layout->addLayout(frameRow);
    layout->addStretch();
    // The stretch above the button row keeps the command buttons at the bottom of the body,
    // whatever the frame's height.
    layout->addLayout(controls::ButtonRow({SetParameter, ReadParameter, SaveParameter}));
}

// The output's items in rows: the output tick with its channel and function, one row for each
// parameter (caption, side option, value box, unit), and the contact action last.
QGroupBox* Form4::BuildOutputFrame(QWidget* body) {
    // The frame is both stored in Frame8[0], where the captions give it a title, and kept locally
    // for the layout.
    auto* frame = Frame8[0] = Named<QGroupBox>(body, ArrayName("Frame8", 0));
    SELECT_Check = Named<QCheckBox>(frame, QStringLiteral("SELECT_Check"));
    CH_Combo = Named<QComboBox>(frame, QStringLiteral("CH_Combo"));
    OUTPUT_DO_1Combo = Named<QComboBox>(frame, QStringLiteral("OUTPUT_DO_1Combo"));
    controls::NameArray(LabelAlarm, "LabelAlarm", frame);
    DO1_AlarmCombo = Named<QComboBox>(frame, QStringLiteral("DO1_AlarmCombo"));
    LabelRyuryoSW = Named<QLabel>(frame, QStringLiteral("LabelRyuryoSW"));
    optDO1FlowSWHigh = Named<QRadioButton>(frame, QStringLiteral("optDO1FlowSWHigh"));
    optDO1FlowSWLow = Named<QRadioButton>(frame, QStringLiteral("optDO1FlowSWLow"));
    controls::NameArray(DO1_RyuryoText, "DO1_RyuryoText", frame);
    controls::NameArray(LabelRyuryoUnit, "LabelRyuryoUnit", frame);
    LabelSekisanSW = Named<QLabel>(frame, QStringLiteral("LabelSekisanSW"));
    DO1_SekisanText = Named<QLineEdit>(frame, QStringLiteral("DO1_SekisanText"));
    LabelSekisanUnit = Named<QLabel>(frame, QStringLiteral("LabelSekisanUnit"));
    LabelHRyuryoSW = Named<QLabel>(frame, QStringLiteral("LabelHRyuryoSW"));
    optFLOW_SWITCH_T_HIGH = Named<QRadioButton>(frame, QStringLiteral("optFLOW_SWITCH_T_HIGH"));
    optFLOW_SWITCH_T_LOW = Named<QRadioButton>(frame, QStringLiteral("optFLOW_SWITCH_T_LOW"));
    controls::NameArray(H_RyuryoText, "H_RyuryoText", frame);
    controls::NameArray(LabelHRyuryoUnit, "LabelHRyuryoUnit", frame);
    LabelHSekisanSW = Named<QLabel>(frame, QStringLiteral("LabelHSekisanSW"));
    H_TOTALText = Named<QLineEdit>(frame, QStringLiteral("H_TOTALText"));
    LabelHSekisanUnit = Named<QLabel>(frame, QStringLiteral("LabelHSekisanUnit"));
    MODE_DO_1 = Named<QCheckBox>(frame, QStringLiteral("MODE_DO_1"));
    MODE_DO_1Combo = Named<QComboBox>(frame, QStringLiteral("MODE_DO_1Combo"));

    // The group ids are the side codes 0 (HIGH) and 1 (LOW). checkedId therefore gives the side
    // that Writes and the saved values use, or -1 when neither option is checked.
    flowSideGroup_.addButton(optDO1FlowSWHigh, status_output_items::kHigh);
    flowSideGroup_.addButton(optDO1FlowSWLow, status_output_items::kLow);
    energySideGroup_.addButton(optFLOW_SWITCH_T_HIGH, status_output_items::kHigh);
    energySideGroup_.addButton(optFLOW_SWITCH_T_LOW, status_output_items::kLow);

    // Columns: caption, side option, value (list or box), unit.
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(6);
    grid->setHorizontalSpacing(12);
    grid->addWidget(SELECT_Check, 0, 0);
    grid->addWidget(CH_Combo, 0, 1);
    // The function list spans the value and unit columns, because its texts are longer than a
    // number.
    grid->addWidget(OUTPUT_DO_1Combo, 0, 2, 1, 2);
    grid->addWidget(LabelAlarm[0], 1, 0);
    grid->addWidget(DO1_AlarmCombo, 1, 2);
    // A null caption leaves column 0 empty, for a LOW row under its HIGH row. A null side leaves
    // column 1 empty, for a total row, which has no side.
    const struct {
        QLabel* caption;
        QRadioButton* side;
        QLineEdit* box;
        QLabel* unit;
    } rows[] = {
        {LabelRyuryoSW, optDO1FlowSWHigh, DO1_RyuryoText[0], LabelRyuryoUnit[0]},
        {nullptr, optDO1FlowSWLow, DO1_RyuryoText[1], LabelRyuryoUnit[1]},
        {LabelSekisanSW, nullptr, DO1_SekisanText, LabelSekisanUnit},
        {LabelHRyuryoSW, optFLOW_SWITCH_T_HIGH, H_RyuryoText[0], LabelHRyuryoUnit[0]},
        {nullptr, optFLOW_SWITCH_T_LOW, H_RyuryoText[1], LabelHRyuryoUnit[1]},
        {LabelHSekisanSW, nullptr, H_TOTALText, LabelHSekisanUnit},
    };
    // The rows start at 2: row 0 holds the tick, channel and function, and row 1 the alarm kind.
    int row = 2;
    for (const auto& line : rows) {
        if (line.caption) grid->addWidget(line.caption, row, 0);
        if (line.side) grid->addWidget(line.side, row, 1);
        line.box->setMinimumWidth(kValueBoxWidth);
        grid->addWidget(line.box, row, 2);
        line.unit->setMinimumWidth(kUnitLabelWidth);
        grid->addWidget(line.unit, row, 3);
        ++row;
    }
    // After the six parameter rows, row is 8, so the contact action takes the last row.
    grid->addWidget(MODE_DO_1, row, 0);
    grid->addWidget(MODE_DO_1Combo, row, 2);
    // Only the value column grows with the frame; the caption, side and unit columns keep their
    // natural width.
    grid->setColumnStretch(2, 1);
    return frame;
}

void Form4::ConnectHandlers() {
    // idToggled fires for the option turned off as well as the one turned on. Filtering on `on`
    // runs the handler once per change, with the newly chosen id.
    connect(&outputGroup_, &QButtonGroup::idToggled, this, [this](int index, bool on) {
        if (on) DigitalOutputSelect_Click(index);
    });
    connect(&flowSideGroup_, &QButtonGroup::idToggled, this, [this](int side, bool on) {
        if (on) FlowSide_Click(side);
    });
    connect(&energySideGroup_, &QButtonGroup::idToggled, this, [this](int side, bool on) {
        if (on) EnergySide_Click(side);
    });
    connect(chkCheck, &QCheckBox::toggled, this, &Form4::chkCheck_Click);
    connect(SELECT_Check, &QCheckBox::toggled, this, &Form4::SELECT_Check_Click);
    connect(MODE_DO_1, &QCheckBox::toggled, this, &Form4::MODE_DO_1_Click);
    connect(CH_Combo, &QComboBox::currentIndexChanged, this, &Form4::CH_Combo_Click);
    connect(OUTPUT_DO_1Combo, &QComboBox::currentIndexChanged, this, &Form4::OUTPUT_DO_1Combo_Click);
    // Each value box gets its number check when it loses focus; the helper owns that hookup.
    for (QLineEdit* box : ValueBoxes()) helper_.OnLostFocus(box, [box] { controls::CheckNumber(box); });
    connect(SetParameter, &QPushButton::clicked, this, &Form4::SetParameter_Click);
    connect(ReadParameter, &QPushButton::clicked, this, &Form4::ReadParameter_Click);
    connect(SaveParameter, &QPushButton::clicked, this, &Form4::SaveParameter_Click);
}
