/*
 * Builds and runs the installation page. A process tab holds one channel's pipe, lining, fluid and
 * sensor items plus the zero adjustment, and an energy tab holds items generated from the
 * heat_items table. The constructor first creates the widgets, then binds each process item to its
 * controls, register, encoding, unit caption and saved strings in processItems_, and only then
 * connects handlers, which walk that table. Set and Read pass per-item write builders or a block
 * reader to the SettingsPage helper, and every process address is shifted by the bank of the saved
 * channel. Form_Load fills the lists and restores saved values; Form_Activate refreshes units,
 * captions, the channel choice and the energy tab; unloading saves through Taihi_Form10.
 */
#include "pages/installation/form10.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/code_tables.h"
#include "core/globals.h"
#include "core/input_lock.h"
#include "core/link.h"
#include "core/numtext.h"
#include "core/requests.h"
#include "core/saved_values.h"
#include "core/spacing_calc.h"
#include "core/strings.h"
#include "core/units.h"
#include "platform/dialogs.h"

using heat_items::Item;
using process_block::Encoding;
using settings_page::ItemWrite;
using settings_page::SettingsPage;

namespace {

// Resource string ids for the helper's status texts and for the zero-adjustment question and
// result boxes.
constexpr int kStringSetStarted = 3991;
constexpr int kStringSetCompleted = 4001;
constexpr int kStringReadStarted = 4011;
constexpr int kStringReadCompleted = 4021;
constexpr int kStringZeroAdjustment = 760;
constexpr int kStringZeroClearQuestion = 3962;
constexpr int kStringZeroSetQuestion = 3963;
constexpr int kStringSetUpCompleted = 4141;
constexpr int kStringSetUpNotCompleted = 4140;

// The lists show their code table's texts in code order; the page offers two mounting methods.
constexpr int kPipeMaterialCount = 13;
constexpr int kLiningMaterialCount = 8;
constexpr int kFluidCount = 18;
constexpr int kMountingCount = 2;
constexpr int kSensorTypeCount = 12;

// Indexes into LengthUnitNames for a unit caption. The velocity and viscosity items use the same
// name list.
constexpr int kLengthUnit = 0;
constexpr int kVelocityUnit = 1;
constexpr int kViscosityUnit = 2;

// Codes 0 to count-1 in order, so a list's index equals the code written or read. A count of zero
// gives an empty list.
QStringList CodeTexts(qint16 table, int count) {
    QStringList texts;
    for (int code = 0; code < count; ++code) texts << GetCodeText(table, code);
    return texts;
}

// Regular weight set explicitly: Qt would otherwise take the bold of the frames around.
QFont ListFont() {
    return QFont(UiFontName, 12, QFont::Normal, false);
}

// Filling a list is no choice of the user's: its rule does not run.
void FillList(QComboBox* list, const QStringList& entries) {
    // Besides the blocked signals, the refilled list has no choice and is disabled, so it stays
    // unusable until its item is ticked.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(entries);
    list->setFont(ListFont());
    list->setCurrentIndex(-1);
    list->setEnabled(false);
}

template <class Control>
Control* Named(QWidget* parent, const QString& name) {
    // The parent owns the control; adding it to a layout later places it in that layout's widget.
    auto* control = new Control(parent);
    control->setObjectName(name);
    return control;
}

QString ArrayName(const char* name, int index) {
    // For example, ArrayName("Frame8", 3) gives "Frame8(3)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

template <std::size_t N>
void NameArray(std::array<QLabel*, N>& labels, const char* name, QWidget* parent) {
    for (std::size_t i = 0; i < N; ++i) labels[i] = Named<QLabel>(parent, ArrayName(name, int(i)));
}

}  // namespace

// Order matters: BindProcessItems stores pointers to controls that BuildControls creates, and
// ConnectHandlers iterates processItems_ and heatItems_.
Form10::Form10() : helper_(this, "Command1") {
    setObjectName(QStringLiteral("Form10"));
    BuildControls();
    BindProcessItems();
    ConnectHandlers();
}

// ---- Controls and layout --------------------------------------------------------------------

void Form10::BuildControls() {
    QWidget* body = SettingsPage::ScrollingBody(this);
    SetParameter2 = Named<QTabWidget>(body, QStringLiteral("SetParameter2"));
    // Tab 0 is the process tab and tab 1 the energy tab. UpdateEnergyTab enables or disables tab 1
    // by that index.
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
    // CH1 is selected by default. SelectSavedChannel replaces this only for a saved 0 or 1.
    ChannelSelect[0]->setChecked(true);
    chkCheck = Named<QCheckBox>(tab, QStringLiteral("chkCheck"));
    chkCheck->setText(QStringLiteral("Check ON/OFF"));

    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(lblChannel);
    channelRow->addWidget(ChannelSelect[0]);
    channelRow->addWidget(ChannelSelect[1]);
    channelRow->addSpacing(24);
    channelRow->addWidget(chkCheck);
    channelRow->addStretch();

    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(BuildSensorFrame());
    rightColumn->addWidget(BuildZeroFrame());
    rightColumn->addStretch();
    auto* frames = new QHBoxLayout;
    frames->addWidget(BuildPipeFrame(), 3);
    frames->addLayout(rightColumn, 2);

    SetParameter = Named<QPushButton>(tab, QStringLiteral("SetParameter"));
    ReadParameter = Named<QPushButton>(tab, QStringLiteral("ReadParameter"));
    SaveParameter = Named<QPushButton>(tab, QStringLiteral("SaveParameter"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {SetParameter, ReadParameter, SaveParameter}) buttons->addWidget(button);

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(channelRow);
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);
    return tab;
}

void Form10::AddItemRow(QGridLayout* grid, QCheckBox* check, QWidget* value, QLabel* unit) {
    // Each call appends a row: the check box, its value control, and the unit label when there is
    // one.
    const int row = grid->rowCount();
    grid->addWidget(check, row, 0);
    grid->addWidget(value, row, 1);
    if (unit) grid->addWidget(unit, row, 2);
}

QGroupBox* Form10::BuildPipeFrame() {
    auto* frame = Frame8[0] = Named<QGroupBox>(this, ArrayName("Frame8", 0));
    auto check = [frame](const char* name) { return Named<QCheckBox>(frame, QLatin1String(name)); };
    auto text = [frame](const char* name) { return Named<QLineEdit>(frame, QLatin1String(name)); };
    auto list = [frame](const char* name) { return Named<QComboBox>(frame, QLatin1String(name)); };
    // All six label arrays are named here, but only some of their elements are placed in this
    // grid.
    NameArray(Label8, "Label8", frame);
    NameArray(Label1, "Label1", frame);
    NameArray(Label2, "Label2", frame);
    NameArray(Label3, "Label3", frame);
    NameArray(Label5, "Label5", frame);
    NameArray(Label12, "Label12", frame);

    SENSOR_SPACINGCheck = check("SENSOR_SPACINGCheck");
    SENSOR_SPACINGText = text("SENSOR_SPACINGText");
    SENSOR_SPACING2Text = text("SENSOR_SPACING2Text");
    // The spacing boxes cannot be typed in. Only a Read through ShowSpacing or the saved values
    // fill them.
    SENSOR_SPACINGText->setReadOnly(true);
    SENSOR_SPACING2Text->setReadOnly(true);
    // Both spacing boxes share the value cell of one row, at a 3:2 width ratio.
    auto* spacing = new QWidget(frame);
    auto* spacingRow = new QHBoxLayout(spacing);
    spacingRow->setContentsMargins(0, 0, 0, 0);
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
    grid->setColumnStretch(1, 1);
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
    // A trailing stretch row keeps the items packed at the top of the frame.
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
    // Frame8 1 and 2 are the energy tab's UNIT and ENERGY MODE frames. Elements 0 and 3 are the
    // pipe and zero frames of the process tab.
    Frame8[1] = Named<QGroupBox>(tab, ArrayName("Frame8", 1));
    Frame8[2] = Named<QGroupBox>(tab, ArrayName("Frame8", 2));
    SetParameterHeat = Named<QPushButton>(tab, QStringLiteral("SetParameterHeat"));
    ReadParameterHeat = Named<QPushButton>(tab, QStringLiteral("ReadParameterHeat"));
    SaveParameterHeat = Named<QPushButton>(tab, QStringLiteral("SaveParameterHeat"));
    BuildHeatItems();
    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame8[1], 1);
    frames->addWidget(Frame8[2], 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {SetParameterHeat, ReadParameterHeat, SaveParameterHeat}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(chkCheckHeat);
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);
    return tab;
}

// The energy items from their table: the three units in the UNIT frame, the others in the
// ENERGY MODE frame. Every value box starts disabled, and so do the check boxes of the items
// that depend on the operation until an operation is chosen.
void Form10::BuildHeatItems() {
    NameArray(lblTemp, "lblTemp", Frame8[2]);
    NameArray(lblPer, "lblPer", Frame8[2]);
    NameArray(lblSec, "lblSec", Frame8[2]);
    auto* unitGrid = new QGridLayout(Frame8[1]);
    auto* energyGrid = new QGridLayout(Frame8[2]);
    for (const heat_items::ItemInfo& info : heat_items::Items()) {
        // Relies on the item order: every item up to and including HEAT_FLOW_RATE_Sekisan belongs
        // to the UNIT frame.
        const bool unitItem = info.item <= heat_items::HEAT_FLOW_RATE_Sekisan;
        QGroupBox* frame = Frame8[unitItem ? 1 : 2];
        const QString name = QLatin1String(info.name);
        // heatItems_ is indexed by the item, so later handlers reach an item's controls and table
        // entry by its Item value.
        HeatItem& heat = heatItems_[info.item];
        heat.info = &info;
        heat.check = Named<QCheckBox>(frame, name + QStringLiteral("Check"));
        // Check boxes of items that depend on RUN start disabled. HeatChoice_Click enables them
        // once an operation is chosen.
        heat.check->setEnabled(info.dependency.on != heat_items::RUN);
        if (info.kind == heat_items::Kind::List) {
            heat.list = Named<QComboBox>(frame, name + QStringLiteral("Combo"));
        } else {
            heat.text = Named<QLineEdit>(frame, name + QStringLiteral("Text"));
            // Only text boxes are disabled here. Lists are disabled when FillList fills them at
            // load.
            heat.text->setEnabled(false);
        }
        // Unit::None gives no label, and AddItemRow then leaves the third column empty.
        heat.unitLabel = HeatUnitLabel(info);
        QWidget* value = heat.list ? static_cast<QWidget*>(heat.list) : heat.text;
        AddItemRow(unitItem ? unitGrid : energyGrid, heat.check, value, heat.unitLabel);
    }
    for (QGridLayout* grid : {unitGrid, energyGrid}) {
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(grid->rowCount(), 1);
    }
}

QLabel* Form10::HeatUnitLabel(const heat_items::ItemInfo& info) const {
    switch (info.unit) {
    // unitIndex picks which label of the matching array belongs to this item.
    case heat_items::Unit::Temperature: return lblTemp[info.unitIndex];
    case heat_items::Unit::Percent: return lblPer[info.unitIndex];
    case heat_items::Unit::Seconds: return lblSec[info.unitIndex];
    case heat_items::Unit::None: break;
    }
    return nullptr;
}

// The process block's items in write order: the block's address order, but the sensor type,
// the block's first word, last.
void Form10::BindProcessItems() {
    // Each entry holds the check box, a list or a text box with the other null, a caption id, the
    // register address, the encoding, whether it is written only while its check box is enabled,
    // the unit label with its LengthUnitNames index, and pointers to the saved data and unit
    // strings. The pipe's velocity box writes into the PIPE_S_V saved values.
    processItems_ = {
        {OUTER_DIAMETER, nullptr, OUTER_DIAMETERText, 1240, 210, Encoding::Length, false, Label8[0], kLengthUnit,
         &Prm_PROCESS_SETTING_OUTER_DIAMETER_Data, &Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit},
        {PIPE_MATERIAL, PIPE_MATERIALCombo, nullptr, 2060, 214, Encoding::ListCode, false, nullptr, 0,
         &Prm_PROCESS_SETTING_PIPE_MATERIAL_Data, nullptr},
        {TRANS_FREQUENCY, nullptr, TRANS_FREQUENCYText, 2050, 216, Encoding::Velocity, true, Label12[0], kVelocityUnit,
         &Prm_PROCESS_SETTING_PIPE_S_V_Data, &Prm_PROCESS_SETTING_PIPE_S_V_Unit},
        {WALL_THICKNESS, nullptr, WALL_THICKNESSText, 2880, 218, Encoding::Length, false, Label8[1], kLengthUnit,
         &Prm_PROCESS_SETTING_WALL_THICKNESS_Data, &Prm_PROCESS_SETTING_WALL_THICKNESS_Unit},
        {LINING_MATERIAL, LINING_MATERIALCombo, nullptr, 1120, 222, Encoding::ListCode, false, nullptr, 0,
         &Prm_PROCESS_SETTING_LINING_MATERIAL_Data, nullptr},
        {LINING_S_V, nullptr, LINING_S_VText, 1100, 224, Encoding::Velocity, true, Label1[0], kVelocityUnit,
         &Prm_PROCESS_SETTING_LINING_S_V_Data, &Prm_PROCESS_SETTING_LINING_S_V_Unit},
        {LINING_THICKNESS, nullptr, LINING_THICKNESSText, 1110, 226, Encoding::Length, true, Label2[0], kLengthUnit,
         &Prm_PROCESS_SETTING_LINING_THICKNESS_Data, &Prm_PROCESS_SETTING_LINING_THICKNESS_Unit},
        {KIND_OF_FLUID, KIND_OF_FLUIDCombo, nullptr, 2210, 230, Encoding::ListCode, false, nullptr, 0,
         &Prm_PROCESS_SETTING_KIND_OF_FLUID_Data, nullptr},
        {FLUID_S_V, nullptr, FLUID_S_VText, 2200, 232, Encoding::Velocity, true, Label1[1], kVelocityUnit,
         &Prm_PROCESS_SETTING_FLUID_S_V_Data, &Prm_PROCESS_SETTING_FLUID_S_V_Unit},
        {VISCOSITY, nullptr, VISCOSITYText, 2020, 234, Encoding::Double, true, Label3[0], kViscosityUnit,
         &Prm_PROCESS_SETTING_VISCOSITY_Data, &Prm_PROCESS_SETTING_VISCOSITY_Unit},
        {SENSOR_MOUNT, SENSOR_MOUNTCombo, nullptr, 790, 242, Encoding::ListCode, false, nullptr, 0,
         &Prm_PROCESS_SETTING_SENSOR_MOUNT_Data, nullptr},
        {SENSOR_TYPE, SENSOR_TYPECombo, nullptr, 800, 208, Encoding::ListCode, false, nullptr, 0,
         &Prm_PROCESS_SETTING_SENSOR_TYPE_Data, nullptr},
    };
}

// Includes SENSOR_SPACINGCheck, which is not in processItems_. The tick-all box and Check_On count
// it, though Set writes nothing for it; only a Read fills the spacing.
QList<QCheckBox*> Form10::ProcessChecks() const {
    return {SENSOR_SPACINGCheck, OUTER_DIAMETER, PIPE_MATERIAL,   TRANS_FREQUENCY, WALL_THICKNESS,
            KIND_OF_FLUID,       FLUID_S_V,      LINING_MATERIAL, LINING_S_V,      LINING_THICKNESS,
            VISCOSITY,           SENSOR_MOUNT,   SENSOR_TYPE};
}

QList<QCheckBox*> Form10::HeatChecks() const {
    QList<QCheckBox*> checks;
    for (const HeatItem& heat : heatItems_) checks << heat.check;
    return checks;
}

// Switched together: disabled while the helper is not idle, enabled again on activation once it
// is.
QList<QWidget*> Form10::SequenceControls() const {
    return {SetParameter, ReadParameter,    SaveParameter,     CmdBtnClear,       CmdBtnAdjust,
            chkCheck,     SetParameterHeat, ReadParameterHeat, SaveParameterHeat, chkCheckHeat};
}

void Form10::ConnectHandlers() {
    for (const ProcessItem& item : processItems_) {
        if (item.list) {
            // List items only enable their list by the tick. Numeric items also check the number
            // and may depend on their enabled state.
            connect(item.check, &QCheckBox::toggled, this, [this, item] { ListItem_Click(item.check, item.list); });
        } else {
            ConnectNumericItem(item.check, item.text, item.writtenOnlyWhileEnabled);
        }
    }
    // These lists decide which dependent items can be ticked. FillList blocks their signals, so
    // filling does not run these rules.
    connect(PIPE_MATERIALCombo, &QComboBox::currentIndexChanged, this, &Form10::PIPE_MATERIALCombo_Click);
    connect(KIND_OF_FLUIDCombo, &QComboBox::currentIndexChanged, this, &Form10::KIND_OF_FLUIDCombo_Click);
    connect(LINING_MATERIALCombo, &QComboBox::currentIndexChanged, this, &Form10::LINING_MATERIALCombo_Click);
    for (int i = 0; i < 2; ++i) {
        // Only the button that becomes checked records the channel; the other button's
        // toggled(false) is ignored.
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
    for (const HeatItem& heat : heatItems_) {
        const Item item = heat.info->item;
        connect(heat.check, &QCheckBox::toggled, this, [this, item] { HeatCheck_Click(item); });
        // Only text items get a lost-focus handler.
        if (heat.text) helper_.OnLostFocus(heat.text, [this, item] { HeatText_LostFocus(item); });
    }
    // RUN and the two temperature sources are the controllers whose choices enable their
    // dependents. Each is taken to be a list item, since its list pointer is used directly.
    for (Item controller : {heat_items::RUN, heat_items::SUPPLY_TEMPERATURE, heat_items::RETURNER_TEMPERATURE}) {
        connect(heatItems_[controller].list, &QComboBox::currentIndexChanged, this,
                [this, controller] { HeatChoice_Click(controller); });
    }
    connect(chkCheckHeat, &QCheckBox::toggled, this, &Form10::chkCheckHeat_Click);
    connect(SetParameterHeat, &QPushButton::clicked, this, &Form10::SetParameterHeat_Click);
    connect(ReadParameterHeat, &QPushButton::clicked, this, &Form10::ReadParameterHeat_Click);
}

void Form10::ConnectNumericItem(QCheckBox* check, QLineEdit* text, bool dependent) {
    connect(check, &QCheckBox::toggled, this,
            [this, check, text, dependent] { NumericItem_Click(check, text, dependent); });
    // Every numeric process box is checked as a number when it loses focus.
    helper_.OnLostFocus(text, [text] { SettingsPage::CheckNumber(text); });
}

// ---- Load, activation, deactivation, unload -------------------------------------------------

void Form10::Form_Load() {
    // The page always opens on the process tab.
    SetParameter2->setCurrentIndex(0);
    FillLists();
    SelectSavedChannel();
    for (QLineEdit* box : {OUTER_DIAMETERText, TRANS_FREQUENCYText, WALL_THICKNESSText, FLUID_S_VText, LINING_S_VText,
                           LINING_THICKNESSText, VISCOSITYText, SENSOR_SPACINGText, SENSOR_SPACING2Text})
        box->setFont(ListFont());
    // Four energy boxes take the list font; the other energy boxes keep the page's plain font
    // rather than the bold of their frame.
    const QList<Item> listFontItems{heat_items::SWITCH_TEMPERATURE, heat_items::HYSTERESIS, heat_items::HTEMPCONV,
                                    heat_items::CTEMPCONV};
    for (const HeatItem& heat : heatItems_) {
        if (heat.text)
            heat.text->setFont(listFontItems.contains(heat.info->item) ? ListFont() : SettingsPage::PlainFont());
    }
    // The handlers are called directly, because clearing an already clear box emits no signal.
    // Both tabs start with every item clear and the process text boxes disabled.
    chkCheck->setChecked(false);
    All_OnOff(0);
    All_OnOff_Netsuryou(0);
    // Saved values are restored only after the lists are filled, since a choice is restored
    // against the list's entries.
    SetteiHannei();
}

void Form10::FillLists() {
    FillList(PIPE_MATERIALCombo, CodeTexts(kCodePipeMaterial, kPipeMaterialCount));
    FillList(KIND_OF_FLUIDCombo, CodeTexts(kCodeFluid, kFluidCount));
    FillList(LINING_MATERIALCombo, CodeTexts(kCodeLiningMaterial, kLiningMaterialCount));
    FillList(SENSOR_MOUNTCombo, CodeTexts(kCodeMounting, kMountingCount));
    FillList(SENSOR_TYPECombo, CodeTexts(kCodeSensorType, kSensorTypeCount));  // by edition
    for (const HeatItem& heat : heatItems_) {
        // Heat lists read their own code table and count from the item's table entry.
        if (heat.list) FillList(heat.list, CodeTexts(heat.info->codeTable, heat.info->codeCount));
    }
}

void Form10::SelectSavedChannel() {
    // Any other saved value leaves the radio buttons as they are. Bank and ChannelAvailable treat
    // it as CH1.
    if (Prm_PROCESS_SETTING_CHANNEL == 0 || Prm_PROCESS_SETTING_CHANNEL == 1)
        ChannelSelect[Prm_PROCESS_SETTING_CHANNEL]->setChecked(true);
}

void Form10::Form_Activate() {
    // While a sequence runs, activation only disables the sequence controls and refreshes nothing.
    if (!helper_.IsIdle()) {
        SettingsPage::SetEnabled(SequenceControls(), false);
        return;
    }
    SettingsPage::SetEnabled(SequenceControls(), true);
    // Unit names are set first, because the captions below are built from them.
    SetLengthUnitNames(UnitFlag);
    ApplySavedCaptions();
    ApplySavedTemperatureCaptions();
    Check_Channel();
    UpdateEnergyTab();
}

void Form10::ApplySavedCaptions() {
    // The spacing caption is not in processItems_, so it is applied on its own with the length
    // name.
    SettingsPage::ApplySavedCaption(Label5[0], Prm_PROCESS_SETTING_SENSOR_SPACING_Unit,
                                    LengthUnitNames.value(kLengthUnit));
    for (const ProcessItem& item : processItems_) {
        // QList::value gives an empty default caption for an index outside the name list.
        if (item.unitLabel)
            SettingsPage::ApplySavedCaption(item.unitLabel, *item.savedUnit, LengthUnitNames.value(item.unitName));
    }
}

void Form10::ApplySavedTemperatureCaptions() {
    SetTempUnitNames();
    for (const HeatItem& heat : heatItems_) {
        if (heat.info->unit == heat_items::Unit::Temperature)
            SettingsPage::ApplySavedCaption(heat.unitLabel, *heat.info->savedUnit, TempUnitNames.value(TempUnit));
    }
}

void Form10::Check_Channel() {
    SelectSavedChannel();
    const qint32 model = helper_.QueryModel();
    ChannelSelect[0]->setEnabled(true);
    // CH2 is enabled only when the model answer is 3. A saved CH2 on another model stays selected
    // but disabled, so ChannelAvailable reports false and Set and Read are given that answer.
    ChannelSelect[1]->setEnabled(model == 3);
}

void Form10::UpdateEnergyTab() {
    const bool available = heat_items::EnergyAvailable(ModelFlag, VariantReg);
    SetParameter2->setTabEnabled(1, available);
    // When the energy tab is disabled, the page moves to the process tab instead of staying on a
    // disabled one.
    if (!available) SetParameter2->setCurrentIndex(0);
}

void Form10::Form_Deactivate() {
    helper_.Deactivate();
}

void Form10::Form_Unload(bool& cancel) {
    helper_.Unload(cancel, [this] { Taihi_Form10(); });
}

void Form10::hideForUnload() {
    helper_.CloseFrame();
}

// ---- Item rules -------------------------------------------------------------------------------

bool Form10::Check_On() const {
    return SettingsPage::AnyTicked(ProcessChecks());
}

void Form10::All_OnOff(int state) {
    // State 1 ticks every process item and enables the text boxes; any other state clears them.
    SettingsPage::TickAll(ProcessChecks(), state == 1);
    if (state == 1) Text_Box_Enable();
    else Text_Box_Able();
}

void Form10::Text_Box_Enable() {
    // These three boxes have no list that decides them. The four dependent boxes are enabled only
    // while their check box is enabled by its list choice.
    for (QLineEdit* box : {OUTER_DIAMETERText, WALL_THICKNESSText, VISCOSITYText}) box->setEnabled(true);
    const std::pair<QCheckBox*, QLineEdit*> dependent[] = {{TRANS_FREQUENCY, TRANS_FREQUENCYText},
                                                           {FLUID_S_V, FLUID_S_VText},
                                                           {LINING_S_V, LINING_S_VText},
                                                           {LINING_THICKNESS, LINING_THICKNESSText}};
    for (const auto& [check, box] : dependent) {
        if (IsOwnEnabled(check)) box->setEnabled(true);
    }
}

void Form10::Text_Box_Able() {
    // The spacing boxes are left out; they are read-only and never enabled here.
    for (QLineEdit* box : {OUTER_DIAMETERText, TRANS_FREQUENCYText, WALL_THICKNESSText, FLUID_S_VText, LINING_S_VText,
                           LINING_THICKNESSText, VISCOSITYText})
        box->setEnabled(false);
}

void Form10::chkCheck_Click() {
    All_OnOff(chkCheck->isChecked() ? 1 : 0);
}

bool Form10::Check_On_Heat() const {
    return SettingsPage::AnyTicked(HeatChecks());
}

void Form10::All_OnOff_Netsuryou(int state) {
    QList<QCheckBox*> checks;
    // Ticked in the table's tick-all order, which can differ from the transfer order.
    for (Item item : heat_items::TickAllOrder()) checks << heatItems_[item].check;
    SettingsPage::TickAll(checks, state == 1);
}

void Form10::chkCheckHeat_Click() {
    All_OnOff_Netsuryou(chkCheckHeat->isChecked() ? 1 : 0);
}

// An energy item's own tick decides its value control; a source's tick also decides which of
// its items can be ticked.
void Form10::HeatCheck_Click(Item item) {
    const HeatItem& heat = heatItems_[item];
    const bool ticked = heat.check->isChecked();
    // The operation choice, from RUN's list, is one input to whether the value control can be
    // used.
    const int operation = heatItems_[heat_items::RUN].list->currentIndex();
    QWidget* value = heat.list ? static_cast<QWidget*>(heat.list) : heat.text;
    value->setEnabled(heat_items::ValueEnabledByOwnTick(*heat.info, ticked, operation));
    // Only a list item reaches this loop, since its list index is read. A dependent whose rule
    // gives no answer keeps its check box as it is.
    for (Item dependent : heat_items::DependentsOf(item)) {
        const HeatItem& dependentItem = heatItems_[dependent];
        const auto enabled =
            heat_items::CheckEnabledByControllerTick(*dependentItem.info, ticked, heat.list->currentIndex());
        if (enabled) dependentItem.check->setEnabled(*enabled);
    }
}

// The operation or a source was chosen: its items' check boxes follow the choice, and their
// value boxes are usable where the check box is both enabled and ticked.
void Form10::HeatChoice_Click(Item controller) {
    const int choice = heatItems_[controller].list->currentIndex();
    for (Item dependent : heat_items::DependentsOf(controller)) {
        const HeatItem& heat = heatItems_[dependent];
        if (const auto enabled = heat_items::CheckEnabledByChoice(*heat.info, choice)) heat.check->setEnabled(*enabled);
        // Dependents of a choice are text items. A box is usable only when its check box is both
        // enabled and ticked, so a ticked item disabled by the choice loses its box.
        heat.text->setEnabled(IsOwnEnabled(heat.check) && heat.check->isChecked());
    }
}

// A number typed into a temperature box is cut to the decimals of the temperature unit.
void Form10::HeatText_LostFocus(Item item) {
    const HeatItem& heat = heatItems_[item];
    // Stops on a failed number check and for any item that is not a temperature.
    if (!SettingsPage::CheckNumber(heat.text) || heat.info->kind != heat_items::Kind::Temperature) return;
    const std::optional<double> value = ParseNumber(heat.text->text());
    if (!value) return;  // the empty text
    // When TemperatureText gives nothing, the typed text stays.
    if (const auto text = heat_items::TemperatureText(*value, TempUnit)) heat.text->setText(*text);
}

void Form10::ChannelSelect_Click(int index) {
    // The saved channel changes at once. Bank and ChannelAvailable read it when Set, Read or zero
    // adjustment runs.
    Prm_PROCESS_SETTING_CHANNEL = qint16(index);
}

void Form10::ListItem_Click(QCheckBox* check, QComboBox* list) {
    list->setEnabled(check->isChecked());
}

void Form10::NumericItem_Click(QCheckBox* check, QLineEdit* text, bool dependent) {
    if (!check->isChecked()) {
        text->setEnabled(false);
        return;
    }
    // A dependent item's box opens only while its check box is enabled, so a box ticked by the
    // tick-all box stays closed when its list rules it out.
    if (!dependent || IsOwnEnabled(check)) text->setEnabled(true);
    // Text that is already there is checked again when the item is ticked.
    if (!text->text().isEmpty()) SettingsPage::CheckNumber(text);
}

// A dependent item: its check box follows the list, its text box also the tick.
void Form10::MakeAvailable(QCheckBox* check, QLineEdit* text, bool available) {
    check->setEnabled(available);
    // Disabling leaves the tick as it is. Enabling reopens the box only for a ticked item.
    if (!available) text->setEnabled(false);
    else if (check->isChecked()) text->setEnabled(true);
}

void Form10::PIPE_MATERIALCombo_Click() {
    // The pipe's velocity can be entered only for the user-defined pipe code.
    MakeAvailable(TRANS_FREQUENCY, TRANS_FREQUENCYText, PIPE_MATERIALCombo->currentIndex() == spacing::kPipeUserCode);
}

void Form10::KIND_OF_FLUIDCombo_Click() {
    MakeAvailable(FLUID_S_V, FLUID_S_VText, KIND_OF_FLUIDCombo->currentIndex() == spacing::kFluidUserCode);
}

void Form10::LINING_MATERIALCombo_Click() {
    const int lining = LINING_MATERIALCombo->currentIndex();
    // Thickness applies to any lining but none; the lining velocity only to the user-defined
    // lining.
    MakeAvailable(LINING_THICKNESS, LINING_THICKNESSText, lining != spacing::kNoLining);
    MakeAvailable(LINING_S_V, LINING_S_VText, lining == spacing::kLiningUserCode);
}

// ---- Set, Read, store, zero adjustment ------------------------------------------------------

// A saved channel other than CH2 counts as CH1, the option the page shows for it.
int Form10::Bank() const {
    // CH2 shifts every process address by kChannelBank. For example, OUTER_DIAMETER's 210 becomes
    // 210 + kChannelBank, and on CH1 stays 210.
    return Prm_PROCESS_SETTING_CHANNEL == 1 ? process_block::kChannelBank : 0;
}

bool Form10::ChannelAvailable() const {
    // The radio checked follows the same CH1 fallback as Bank.
    return IsOwnEnabled(ChannelSelect[Prm_PROCESS_SETTING_CHANNEL == 1 ? 1 : 0]);
}

ItemWrite Form10::BuildWrite(const ProcessItem& item) const {
    // Skipped items give the default ItemWrite: unticked, a dependent whose check box is disabled,
    // a list with no choice, or a blank box.
    if (!item.check->isChecked()) return {};
    if (item.writtenOnlyWhileEnabled && !IsOwnEnabled(item.check)) return {};
    const int address = item.address + Bank();
    if (item.list) {
        if (item.list->currentIndex() < 0) return {};
        // The list index is the code, because lists hold their table's codes in order from 0.
        return {ItemWrite::Write, address, process_block::EncodeListCode(item.list->currentIndex())};
    }
    if (item.text->text().trimmed().isEmpty()) return {};
    // Encoded in the current unit system. Text that will not encode is reported as Refused for
    // that address rather than skipped.
    const std::optional<QByteArray> data = process_block::EncodeText(item.text->text(), item.encoding, UnitFlag);
    if (!data) return {ItemWrite::Refused, address, {}};
    return {ItemWrite::Write, address, *data};
}

void Form10::SetParameter_Click() {
    QList<settings_page::SetItem> items;
    for (const ProcessItem& item : processItems_)
        items << settings_page::SetItem{item.captionId, [this, &item] { return BuildWrite(item); }};
    // A successful Set is followed by a Read, so the page shows what the instrument holds.
    helper_.RunSet({kStringSetStarted, kStringSetCompleted}, Check_On(), ChannelAvailable(), items,
                   [this] { ReadParameter_Click(); });
}

void Form10::ReadParameter_Click() {
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, Check_On(), ChannelAvailable(),
                    [this] { ReadProcessBlocks(); });
}

// The process block, then the sensor spacing; a failed block leaves its fields. The unit
// system is read once, before the first value shown with a unit.
void Form10::ReadProcessBlocks() {
    bool unitsRefreshed = false;
    // The unit system is read at most once per Read, and only when a value with a unit is about to
    // be shown.
    const auto refreshUnits = [this, &unitsRefreshed] {
        if (unitsRefreshed) return;
        ReadUnitSystem();
        SetLengthUnitNames(UnitFlag);
        unitsRefreshed = true;
    };
    using namespace process_block;
    // The process block comes from holding registers and the spacing from input registers, both at
    // the channel's bank. A failed request leaves its fields as they are.
    if (const auto block = requests::ReadRegisters(requests::Table::Holding, kBlockAddress + Bank(), kBlockWords))
        ShowProcessBlock(*block, refreshUnits);
    if (const auto spacing = requests::ReadRegisters(requests::Table::Input, kSpacingAddress + Bank(), kSpacingWords))
        ShowSpacing(*spacing, refreshUnits);
}

void Form10::ShowProcessBlock(const QByteArray& block, const std::function<void()>& refreshUnits) {
    std::vector<const ProcessItem*> byAddress;
    for (const ProcessItem& item : processItems_) byAddress.push_back(&item);
    // Sorting a copy of pointers shows items in address order while processItems_ keeps the write
    // order with the sensor type last.
    std::ranges::sort(byAddress, {}, &ProcessItem::address);
    for (const ProcessItem* item : byAddress) {
        if (!item->check->isChecked()) continue;
        if (item->list) {
            // A list's word is found by its address offset from the block start and selected as a
            // code.
            SettingsPage::SelectCode(item->list,
                                     process_block::WordAt(block, process_block::kBlockAddress, item->address));
            continue;
        }
        refreshUnits();
        const std::optional<QString> text =
            process_block::DecodeText(block, process_block::kBlockAddress, item->address, item->encoding, UnitFlag);
        if (!text) continue;  // a value that is no number leaves the item as it is
        item->text->setText(*text);
        // The caption now names the unit just read, and the saved caption is cleared.
        ShowUnit(item->unitLabel, item->unitName, *item->savedUnit);
    }
}

void Form10::ShowSpacing(const QByteArray& block, const std::function<void()>& refreshUnits) {
    // The spacing is shown only when its item is ticked.
    if (!SENSOR_SPACINGCheck->isChecked()) return;
    refreshUnits();
    SENSOR_SPACINGText->setText(process_block::SpacingText(block, UnitFlag));
    SENSOR_SPACING2Text->setText(process_block::Spacing2Text(block));
    ShowUnit(Label5[0], kLengthUnit, Prm_PROCESS_SETTING_SENSOR_SPACING_Unit);
}

// The label shows the unit just read; its saved caption no longer applies.
void Form10::ShowUnit(QLabel* label, int unitName, QString& savedUnit) {
    label->setText(SettingsPage::Bracketed(LengthUnitNames, unitName));
    savedUnit.clear();
}

void Form10::SetParameterHeat_Click() {
    QList<settings_page::SetItem> items;
    for (Item item : heat_items::TransferOrder()) {
        const HeatItem& heat = heatItems_[item];
        // The builder keeps a reference into heatItems_ and reads the controls when the helper
        // calls it.
        items << settings_page::SetItem{heat.info->captionId, [this, &heat] { return BuildHeatWrite(heat); }};
    }
    // The channel check is passed as true, since the energy items are not per channel.
    helper_.RunSet({kStringSetStarted, kStringSetCompleted}, Check_On_Heat(), true, items,
                   [this] { ReadParameterHeat_Click(); });
}

// A list is written with a choice; a text box while its item is available and not blank.
ItemWrite Form10::BuildHeatWrite(const HeatItem& heat) const {
    if (!heat.check->isChecked()) return {};
    const int address = heat.info->address;
    if (heat.list) {
        // A list with no choice is skipped; its index is written as the code.
        if (heat.list->currentIndex() < 0) return {};
        return {ItemWrite::Write, address, heat_items::EncodeListCode(heat.list->currentIndex())};
    }
    // A text box is written only while its check box is enabled and the text is not blank.
    if (!IsOwnEnabled(heat.check) || heat.text->text().trimmed().isEmpty()) return {};
    const std::optional<QByteArray> data = heat_items::EncodeText(heat.info->kind, heat.text->text());
    if (!data) return {ItemWrite::Refused, address, {}};
    return {ItemWrite::Write, address, *data};
}

// The energy block is instrument-wide: no channel to check.
void Form10::ReadParameterHeat_Click() {
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, Check_On_Heat(), true, [this] { ReadHeatBlock(); });
}

// The whole block in one request; the ticked items in write order, so that a temperature unit
// read decides the format of the temperatures after it.
void Form10::ReadHeatBlock() {
    const auto block =
        requests::ReadRegisters(requests::Table::Holding, heat_items::kBlockAddress, heat_items::kBlockWords);
    // A failed read leaves every energy item as it is.
    if (!block) return;
    // The order matters: a unit item shown earlier changes TempUnit, which DecodeText uses for
    // later temperatures.
    for (Item item : heat_items::TransferOrder()) {
        const HeatItem& heat = heatItems_[item];
        if (heat.check->isChecked()) ShowHeatItem(heat, *block);
    }
}

// A code that is none of the list's, or a value that is no number, leaves the item as it is.
void Form10::ShowHeatItem(const HeatItem& heat, const QByteArray& block) {
    if (heat.list) {
        const std::optional<int> code = heat_items::DecodeListCode(block, *heat.info);
        if (!code) return;
        // The code is the list index; a unit list's code also becomes the program's unit.
        heat.list->setCurrentIndex(*code);
        TakeOverUnit(heat.info->item, *code);
        return;
    }
    if (const auto text = heat_items::DecodeText(block, *heat.info, TempUnit)) heat.text->setText(*text);
}

// A unit read from the instrument becomes the program's; the saved captions shown in it are
// no longer valid.
void Form10::TakeOverUnit(Item item, int code) {
    switch (item) {
    case heat_items::TEMPERATURE:
        // Only the temperature unit also relabels the temperature captions; the two heat-flow
        // units only clear their saved texts.
        TempUnit = qint16(code);
        for (QLabel* label : lblTemp) label->setText(SettingsPage::Bracketed(TempUnitNames, TempUnit));
        ClearTempUnitTexts();
        break;
    case heat_items::HEAT_FLOW_RATE:
        HeatFlowUnit = qint16(code);
        ClearHeatFlowUnitTexts();
        break;
    case heat_items::HEAT_FLOW_RATE_Sekisan:
        HeatTotalUnit = qint16(code);
        ClearHeatTotalUnitTexts();
        break;
    default: break;
    }
}

void Form10::SaveParameter_Click() {
    helper_.RunStore();
}

void Form10::SaveParameterHeat_Click() {
    // Both tabs store the same way.
    SaveParameter_Click();
}

void Form10::CmdBtnClear_Click() {
    // Clearing writes 0 and adjusting writes 1 to the same zero-adjustment register.
    ZeroAdjust(kStringZeroClearQuestion, 0);
}

void Form10::CmdBtnAdjust_Click() {
    ZeroAdjust(kStringZeroSetQuestion, 1);
}

void Form10::ZeroAdjust(int questionId, qint16 value) {
    // Cancel stops before any lock or port use.
    if (dialogs::MsgBox(LoadResString(questionId), dialogs::vbOKCancel | dialogs::vbQuestion) != dialogs::vbOK) return;
    // The run scope lasts to the end of the method, whether or not the port opens, and is handed
    // to Finish.
    const CommRunScope run;
    helper_.Lock(kStringSetStarted);
    if (!helper_.OpenPort()) return;
    // The zero adjustment applies to the selected channel through the bank offset.
    const bool done = requests::WriteRegister(process_block::kZeroAdjustAddress + Bank(), quint16(value));
    const QString result = LoadResString(kStringZeroAdjustment) + QStringLiteral("  ") +
                           LoadResString(done ? kStringSetUpCompleted : kStringSetUpNotCompleted);
    dialogs::MsgBox(result, done ? dialogs::vbInformation : dialogs::vbCritical);
    helper_.Finish(kStringSetCompleted, run);
}

// ---- Saved page values ----------------------------------------------------------------------

void Form10::Taihi_Form10() {
    Prm_PROCESS_SETTING_SENSOR_SPACING_Data = SENSOR_SPACINGText->text().trimmed();
    // The unit is saved as the caption text shown, so SetteiHannei can put it back as is.
    Prm_PROCESS_SETTING_SENSOR_SPACING_Unit = Label5[0]->text().trimmed();
    Prm_PROCESS_SETTING_SENSOR_SPACING2_Data = SENSOR_SPACING2Text->text().trimmed();
    for (const ProcessItem& item : processItems_) {
        *item.savedData = item.list ? SettingsPage::ListChoiceText(item.list) : item.text->text().trimmed();
        if (item.unitLabel) *item.savedUnit = item.unitLabel->text().trimmed();
    }
    PutHeatValuesAside();
}

void Form10::PutHeatValuesAside() {
    for (const HeatItem& heat : heatItems_) {
        *heat.info->savedData = heat.list ? SettingsPage::ListChoiceText(heat.list) : heat.text->text().trimmed();
        if (heat.unitLabel) *heat.info->savedUnit = heat.unitLabel->text().trimmed();
    }
}

void Form10::SetteiHannei() {
    const auto restoreCaption = [](QLabel* label, const QString& saved, int unitName) {
        // A saved caption "0" is rebuilt from the current length name; any other, the empty text
        // included, is shown as saved.
        label->setText(saved == QLatin1String("0") ? SettingsPage::Bracketed(LengthUnitNames, unitName) : saved);
    };
    SENSOR_SPACINGText->setText(Prm_PROCESS_SETTING_SENSOR_SPACING_Data);
    restoreCaption(Label5[0], Prm_PROCESS_SETTING_SENSOR_SPACING_Unit, kLengthUnit);
    SENSOR_SPACING2Text->setText(Prm_PROCESS_SETTING_SENSOR_SPACING2_Data);
    for (const ProcessItem& item : processItems_) {
        if (item.list) SettingsPage::RestoreListChoice(item.list, *item.savedData);
        else item.text->setText(*item.savedData);
        if (item.unitLabel) restoreCaption(item.unitLabel, *item.savedUnit, item.unitName);
    }
    // The channel is selected again after the values, from the saved channel.
    SelectSavedChannel();
    RestoreHeatValues();
}

// A saved caption "0" is rebuilt from the current temperature unit; any other, the empty text
// included, is the caption itself.
void Form10::RestoreHeatValues() {
    // Temperature names are set first, because a rebuilt caption is taken from them.
    SetTempUnitNames();
    for (const HeatItem& heat : heatItems_) {
        if (heat.list) SettingsPage::RestoreListChoice(heat.list, *heat.info->savedData);
        else heat.text->setText(*heat.info->savedData);
        if (!heat.unitLabel) continue;
        const QString& saved = *heat.info->savedUnit;
        const bool rebuild = saved == QLatin1String("0");
        heat.unitLabel->setText(rebuild ? heat_items::RebuiltCaption(*heat.info, TempUnitNames, TempUnit) : saved);
    }
}
