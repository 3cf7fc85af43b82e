// The installation page's controls, their layout and the connection of their handlers.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/saved_values.h"
#include "pages/common/controls.h"
#include "pages/installation/installation_page.h"

using controls::ArrayName;
using controls::NameArray;
using controls::Named;
using installation_items::HeatItem;

// A saved channel other than CH2 counts as CH1, the option the page shows for it.
Form10::Form10() : helper_(this, "Command1", [] { return Prm_PROCESS_SETTING_CHANNEL == 1 ? 1 : 0; }) {
    // Object name of the form itself, set in the same way as the names Named gives each child
    // control.
    setObjectName(QStringLiteral("Form10"));
    // BuildControls creates every widget, Bind then ties the item tables to this form, and
    // ConnectHandlers walks the bound lists and the widgets. These three calls must keep this
    // order, because ConnectHandlers reads processItems_, heatItems_ and widgets such as
    // PIPE_MATERIALCombo that only exist after the first two calls.
    BuildControls();
    processItems_ = item_model::Bind(this, installation_items::ProcessItems());
    heatItems_ = item_model::Bind(this, installation_items::HeatItems());
    ConnectHandlers();
}

// ---- Controls and layout --------------------------------------------------------------------

void Form10::BuildControls() {
    QWidget* body = controls::ScrollingBody(this);
    SetParameter2 = Named<QTabWidget>(body, QStringLiteral("SetParameter2"));
    // Tab index 0 is the process tab and index 1 the energy tab. UpdateEnergyTab relies on this
    // order when it calls setTabEnabled(1, ...) and falls back to index 0.
    SetParameter2->addTab(BuildProcessTab(), QString());
    SetParameter2->addTab(BuildEnergyTab(), QString());
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(SetParameter2);
}

QWidget* Form10::BuildProcessTab() {
    auto* tab = new QWidget;
    lblChannel = Named<QLabel>(tab, QStringLiteral("lblChannel"));
    for (int i = 0; i < 2; ++i) {
        ChannelSelect[i] = Named<QRadioButton>(tab, ArrayName("ChannelSelect", i));
        ChannelSelect[i]->setText(QStringLiteral("CH%1").arg(i + 1));
    }
    // Both radio buttons have the tab as parent, so Qt's auto-exclusivity makes them one group.
    // CH1 starts checked until SelectSavedChannel picks the saved channel.
    ChannelSelect[0]->setChecked(true);
    chkCheck = Named<QCheckBox>(tab, QStringLiteral("chkCheck"));
    chkCheck->setText(QStringLiteral("Check ON/OFF"));

    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(lblChannel);
    channelRow->addWidget(ChannelSelect[0]);
    channelRow->addWidget(ChannelSelect[1]);
    // A 24-pixel gap sets the tick-all check box apart from the channel buttons.
    channelRow->addSpacing(24);
    channelRow->addWidget(chkCheck);
    channelRow->addStretch();

    SetParameter = Named<QPushButton>(tab, QStringLiteral("SetParameter"));
    ReadParameter = Named<QPushButton>(tab, QStringLiteral("ReadParameter"));
    SaveParameter = Named<QPushButton>(tab, QStringLiteral("SaveParameter"));

    // The buttons close the right-hand column, so that the tab fits a maximised page at
    // 1024x768 without scrolling.
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(BuildSensorFrame());
    rightColumn->addWidget(BuildZeroFrame());
    rightColumn->addStretch();
    rightColumn->addLayout(controls::ButtonRow({SetParameter, ReadParameter, SaveParameter}));
    auto* frames = new QHBoxLayout;
    // The pipe frame and the right-hand column share the width 3:2. For example, 500 spare pixels
    // become 300 for the pipe frame and 200 for the column.
    frames->addWidget(BuildPipeFrame(), 3);
    frames->addLayout(rightColumn, 2);

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(channelRow);
    layout->addLayout(frames, 1);
    return tab;
}

void Form10::AddItemRow(QGridLayout* grid, QCheckBox* check, QWidget* value, QLabel* unit) {
    // Each call appends the item below the grid's existing rows in column group 0, so the rows
    // appear in the order of the AddItemRow calls.
    PlaceItem(grid, grid->rowCount(), 0, check, value, unit);
}

// An item's check box, value control and unit label in row `row` of column group `group`
// (three grid columns a group), rows close together so that a long tab fits the screen.
void Form10::PlaceItem(QGridLayout* grid, int row, int group, QCheckBox* check, QWidget* value, QLabel* unit) {
    grid->setVerticalSpacing(2);
    // Group g uses grid columns 3g, 3g+1 and 3g+2. For example, group 2 places the check box in
    // column 6, the value in column 7 and the unit in column 8.
    grid->addWidget(check, row, 3 * group);
    grid->addWidget(value, row, 3 * group + 1);
    // Items without a unit, such as the list items, leave the third column of their row empty.
    if (unit) grid->addWidget(unit, row, 3 * group + 2);
}

QGroupBox* Form10::BuildPipeFrame() {
    // The frame is created with the form as parent. Qt moves it into the tab once the tab's
    // layouts take it.
    auto* frame = Frame8[0] = Named<QGroupBox>(this, ArrayName("Frame8", 0));
    auto check = [frame](const char* name) { return Named<QCheckBox>(frame, QLatin1String(name)); };
    auto text = [frame](const char* name) { return Named<QLineEdit>(frame, QLatin1String(name)); };
    auto list = [frame](const char* name) { return Named<QComboBox>(frame, QLatin1String(name)); };
    // The label arrays start as null pointers, so they are filled here before the rows below place
    // Label8[0] and the other unit labels.
    NameArray(Label8, "Label8", frame);
    NameArray(Label1, "Label1", frame);
    NameArray(Label2, "Label2", frame);
    NameArray(Label3, "Label3", frame);
    NameArray(Label5, "Label5", frame);
    NameArray(Label12, "Label12", frame);

    SENSOR_SPACINGCheck = check("SENSOR_SPACINGCheck");
    SENSOR_SPACINGText = text("SENSOR_SPACINGText");
    SENSOR_SPACING2Text = text("SENSOR_SPACING2Text");
    // Both spacing boxes are read-only. ShowSpacing fills them from the instrument's spacing
    // registers, and SetteiHannei fills them from the saved values.
    SENSOR_SPACINGText->setReadOnly(true);
    SENSOR_SPACING2Text->setReadOnly(true);
    auto* spacing = new QWidget(frame);
    auto* spacingRow = new QHBoxLayout(spacing);
    spacingRow->setContentsMargins(0, 0, 0, 0);
    // The two spacing values share one grid cell in the ratio 3:2.
    spacingRow->addWidget(SENSOR_SPACINGText, 3);
    spacingRow->addWidget(SENSOR_SPACING2Text, 2);

    OUTER_DIAMETER = check("OUTER_DIAMETER");
    OUTER_DIAMETERText = text("OUTER_DIAMETERText");
    PIPE_MATERIAL = check("PIPE_MATERIAL");
    PIPE_MATERIALCombo = list("PIPE_MATERIALCombo");
    WALL_THICKNESS = check("WALL_THICKNESS");
    WALL_THICKNESSText = text("WALL_THICKNESSText");
    TRANS_FREQUENCY = check("TRANS_FREQUENCY");
    TRANS_FREQUENCYText = text("TRANS_FREQUENCYText");
    LINING_MATERIAL = check("LINING_MATERIAL");
    LINING_MATERIALCombo = list("LINING_MATERIALCombo");
    LINING_THICKNESS = check("LINING_THICKNESS");
    LINING_THICKNESSText = text("LINING_THICKNESSText");
    LINING_S_V = check("LINING_S_V");
    LINING_S_VText = text("LINING_S_VText");
    KIND_OF_FLUID = check("KIND_OF_FLUID");
    KIND_OF_FLUIDCombo = list("KIND_OF_FLUIDCombo");
    FLUID_S_V = check("FLUID_S_V");
    FLUID_S_VText = text("FLUID_S_VText");
    VISCOSITY = check("VISCOSITY");
    VISCOSITYText = text("VISCOSITYText");

    auto* grid = new QGridLayout(frame);
    // Only column 1, the value controls, takes spare width, so the check boxes and unit labels
    // keep their natural size.
    grid->setColumnStretch(1, 1);
    // This display order differs from ProcessChecks, the tick-all order, and from processItems_,
    // the write order. For example, TRANS_FREQUENCY is shown after WALL_THICKNESS here but comes
    // before it in ProcessChecks.
    AddItemRow(grid, SENSOR_SPACINGCheck, spacing, Label5[0]);
    AddItemRow(grid, OUTER_DIAMETER, OUTER_DIAMETERText, Label8[0]);
    AddItemRow(grid, PIPE_MATERIAL, PIPE_MATERIALCombo);
    AddItemRow(grid, WALL_THICKNESS, WALL_THICKNESSText, Label8[1]);
    AddItemRow(grid, TRANS_FREQUENCY, TRANS_FREQUENCYText, Label12[0]);
    AddItemRow(grid, LINING_MATERIAL, LINING_MATERIALCombo);
    AddItemRow(grid, LINING_THICKNESS, LINING_THICKNESSText, Label2[0]);
    AddItemRow(grid, LINING_S_V, LINING_S_VText, Label1[0]);
    AddItemRow(grid, KIND_OF_FLUID, KIND_OF_FLUIDCombo);
    AddItemRow(grid, FLUID_S_V, FLUID_S_VText, Label1[1]);
    AddItemRow(grid, VISCOSITY, VISCOSITYText, Label3[0]);
    // An empty stretching row below the last item keeps the rows packed at the top of the frame.
    grid->setRowStretch(grid->rowCount(), 1);
    return frame;
}

QGroupBox* Form10::BuildSensorFrame() {
    fraSensor = Named<QGroupBox>(this, QStringLiteral("fraSensor"));
    SENSOR_MOUNT = Named<QCheckBox>(fraSensor, QStringLiteral("SENSOR_MOUNT"));
    SENSOR_MOUNTCombo = Named<QComboBox>(fraSensor, QStringLiteral("SENSOR_MOUNTCombo"));
    SENSOR_TYPE = Named<QCheckBox>(fraSensor, QStringLiteral("SENSOR_TYPE"));
    SENSOR_TYPECombo = Named<QComboBox>(fraSensor, QStringLiteral("SENSOR_TYPECombo"));
    auto* grid = new QGridLayout(fraSensor);
    grid->setColumnStretch(1, 1);
    AddItemRow(grid, SENSOR_MOUNT, SENSOR_MOUNTCombo);
    AddItemRow(grid, SENSOR_TYPE, SENSOR_TYPECombo);
    return fraSensor;
}

QGroupBox* Form10::BuildZeroFrame() {
    // Frame8[3] is the zero-adjustment frame. Its two buttons lead to ZeroAdjust with the values 0
    // and 1.
    auto* frame = Frame8[3] = Named<QGroupBox>(this, ArrayName("Frame8", 3));
    CmdBtnClear = Named<QPushButton>(frame, QStringLiteral("CmdBtnClear"));
    CmdBtnAdjust = Named<QPushButton>(frame, QStringLiteral("CmdBtnAdjust"));
    auto* row = new QHBoxLayout(frame);
    row->addWidget(CmdBtnClear);
    row->addWidget(CmdBtnAdjust);
    return frame;
}

QWidget* Form10::BuildEnergyTab() {
    auto* tab = new QWidget;
    chkCheckHeat = Named<QCheckBox>(tab, QStringLiteral("chkCheckHeat"));
    chkCheckHeat->setText(QStringLiteral("Check ON/OFF"));
    Frame8[1] = Named<QGroupBox>(tab, ArrayName("Frame8", 1));
    Frame8[2] = Named<QGroupBox>(tab, ArrayName("Frame8", 2));
    SetParameterHeat = Named<QPushButton>(tab, QStringLiteral("SetParameterHeat"));
    ReadParameterHeat = Named<QPushButton>(tab, QStringLiteral("ReadParameterHeat"));
    SaveParameterHeat = Named<QPushButton>(tab, QStringLiteral("SaveParameterHeat"));
    // BuildHeatItems needs Frame8[1] and Frame8[2] to exist already, because it creates its
    // controls and labels inside them.
    BuildHeatItems();
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(chkCheckHeat);
    layout->addWidget(Frame8[1]);
    // Only the ENERGY MODE frame stretches, so it takes the spare height of the tab.
    layout->addWidget(Frame8[2], 1);
    layout->addLayout(controls::ButtonRow({SetParameterHeat, ReadParameterHeat, SaveParameterHeat}));
    return tab;
}

// The energy items from their table: the three units side by side in the UNIT frame, the
// others in the ENERGY MODE frame in two columns, the temperature inputs' signal and
// calibration in the second, so that the tab fits a maximised page at 1024x768. Every value
// box starts disabled, and so do the check boxes of the items that depend on the operation
// until an operation is chosen.
void Form10::BuildHeatItems() {
    // The unit labels are created under Frame8[2] before the loop, because each item finds its
    // unit label there by name with findChild.
    NameArray(lblTemp, "lblTemp", Frame8[2]);
    NameArray(lblPer, "lblPer", Frame8[2]);
    NameArray(lblSec, "lblSec", Frame8[2]);
    auto* unitGrid = new QGridLayout(Frame8[1]);
    auto* energyGrid = new QGridLayout(Frame8[2]);
    const item_model::Table items = installation_items::HeatItems();
    for (int item = 0; item < int(items.size()); ++item) {
        const item_model::Item& info = items[item];
        // This test relies on the table order: every item up to HEAT_FLOW_RATE_Sekisan is a unit
        // item, and everything after it belongs to the ENERGY MODE frame.
        const bool unitItem = item <= installation_items::HEAT_FLOW_RATE_Sekisan;
        const auto [check, value] = item_model::CreateControls(info, Frame8[unitItem ? 1 : 2]);
        // The check box of an item whose dependency is on RUN starts disabled until
        // HeatChoice_Click runs for an operation.
        check->setEnabled(info.dependency.on != installation_items::RUN);
        // Only values whose codec is not ListCode are disabled here; list-coded values keep their
        // default enabled state.
        if (info.codec != item_model::Codec::ListCode) value->setEnabled(false);
        // The unit pointer is null if the item has no unitLabel or no label of that name is found,
        // and PlaceItem then leaves the unit cell empty.
        QLabel* unit = info.unitLabel ? Frame8[2]->findChild<QLabel*>(QLatin1String(info.unitLabel)) : nullptr;
        // All unit items share row 0, and each takes its own column group. For example, the third
        // unit item (item 2) uses columns 6 to 8.
        if (unitItem) PlaceItem(unitGrid, 0, item, check, value, unit);
        else if (item < installation_items::TEMPERATURE_INPUT_SIGNAL)
            PlaceItem(energyGrid, item - installation_items::MODE, 0, check, value, unit);
        else PlaceItem(energyGrid, item - installation_items::TEMPERATURE_INPUT_SIGNAL, 1, check, value, unit);
    }
    // Each group's value column stretches. For example, a grid with 9 columns has groups 0 to 2,
    // and columns 1, 4 and 7 get stretch 1.
    for (QGridLayout* grid : {unitGrid, energyGrid}) {
        for (int group = 0; group < grid->columnCount() / 3; ++group) grid->setColumnStretch(3 * group + 1, 1);
        // A trailing stretch row keeps each grid's rows at the top of its frame.
        grid->setRowStretch(grid->rowCount(), 1);
    }
}

// Check_On and All_OnOff use this list, so it must hold every check box of the process tab,
// including the two sensor items in fraSensor.
QList<QCheckBox*> Form10::ProcessChecks() const {
    return {SENSOR_SPACINGCheck, OUTER_DIAMETER, PIPE_MATERIAL,   TRANS_FREQUENCY, WALL_THICKNESS,
            KIND_OF_FLUID,       FLUID_S_V,      LINING_MATERIAL, LINING_S_V,      LINING_THICKNESS,
            VISCOSITY,           SENSOR_MOUNT,   SENSOR_TYPE};
}

// Form_Activate passes these controls to helper_.EnableWhenIdle.
QList<QWidget*> Form10::SequenceControls() const {
    return {SetParameter, ReadParameter,    SaveParameter,     CmdBtnClear,       CmdBtnAdjust,
            chkCheck,     SetParameterHeat, ReadParameterHeat, SaveParameterHeat, chkCheckHeat};
}

void Form10::ConnectHandlers() {
    // Each lambda captures a copy of the Bound, so it does not refer back into processItems_.
    for (const item_model::Bound& item : processItems_) {
        // A list item's tick enables or disables its list. The continue skips the number check on
        // lost focus, which applies only to text items.
        if (item.list) {
            connect(item.check, &QCheckBox::toggled, this, [this, item] { ListItem_Click(item.check, item.list); });
            continue;
        }
        connect(item.check, &QCheckBox::toggled, this, [this, item] { NumericItem_Click(item.check, item.text); });
        helper_.OnLostFocus(item.text, [box = item.text] { controls::CheckNumber(box); });
    }
    // A change of material or fluid decides whether its dependent items can be used: the pipe
    // material governs TRANS_FREQUENCY, the fluid governs FLUID_S_V, and the lining governs
    // LINING_THICKNESS and LINING_S_V.
    connect(PIPE_MATERIALCombo, &QComboBox::currentIndexChanged, this, &Form10::PIPE_MATERIALCombo_Click);
    connect(KIND_OF_FLUIDCombo, &QComboBox::currentIndexChanged, this, &Form10::KIND_OF_FLUIDCombo_Click);
    connect(LINING_MATERIALCombo, &QComboBox::currentIndexChanged, this, &Form10::LINING_MATERIALCombo_Click);
    for (int i = 0; i < 2; ++i) {
        // Switching channels emits toggled on both buttons. Only the button turning on records its
        // channel, so choosing CH2 calls ChannelSelect_Click(1) exactly once.
        connect(ChannelSelect[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) ChannelSelect_Click(i);
        });
    }
    connect(chkCheck, &QCheckBox::toggled, this, &Form10::chkCheck_Click);
    connect(SetParameter, &QPushButton::clicked, this, &Form10::SetParameter_Click);
    connect(ReadParameter, &QPushButton::clicked, this, &Form10::ReadParameter_Click);
    connect(SaveParameter, &QPushButton::clicked, this, &Form10::SaveParameter_Click);
    connect(SaveParameterHeat, &QPushButton::clicked, this, &Form10::SaveParameterHeat_Click);
    connect(CmdBtnClear, &QPushButton::clicked, this, &Form10::CmdBtnClear_Click);
    connect(CmdBtnAdjust, &QPushButton::clicked, this, &Form10::CmdBtnAdjust_Click);
    ConnectHeatHandlers();
}

void Form10::ConnectHeatHandlers() {
    // heatItems_ is in table order, so the enum value of a HeatItem is also its index in
    // heatItems_.
    for (int index = 0; index < installation_items::kHeatItemCount; ++index) {
        const auto item = HeatItem(index);
        const item_model::Bound& heat = heatItems_[item];
        connect(heat.check, &QCheckBox::toggled, this, [this, item] { HeatCheck_Click(item); });
        // Only items with a text box get a lost-focus handler, which HeatText_LostFocus uses to
        // check and format temperatures.
        if (heat.text) helper_.OnLostFocus(heat.text, [this, item] { HeatText_LostFocus(item); });
    }
    // The operation list and the two source lists each re-evaluate their dependents through
    // HeatChoice_Click, which enables their dependents' check boxes and value boxes.
    for (HeatItem controller :
         {installation_items::RUN, installation_items::SUPPLY_TEMPERATURE, installation_items::RETURNER_TEMPERATURE}) {
        connect(heatItems_[controller].list, &QComboBox::currentIndexChanged, this,
                [this, controller] { HeatChoice_Click(controller); });
    }
    connect(chkCheckHeat, &QCheckBox::toggled, this, &Form10::chkCheckHeat_Click);
    connect(SetParameterHeat, &QPushButton::clicked, this, &Form10::SetParameterHeat_Click);
    connect(ReadParameterHeat, &QPushButton::clicked, this, &Form10::ReadParameterHeat_Click);
}
