// The system page's controls, their layout and the connection of their handlers.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/common/controls.h"
#include "pages/display_system/system_page.h"

using controls::ArrayName;
using controls::Named;

namespace {

constexpr int kVersionWidth = 14;  // characters of the version text
constexpr int kTypeWidth = 8;
constexpr int kItemWidth = 190;  // the single items' value controls line up

// Lets the many lookups below pass plain string literals as object names.
template <class Control>
Control* NamedIn(QWidget* parent, const char* name) {
    return Named<Control>(parent, QLatin1String(name));
}

}  // namespace

// BuildControls must run before ConnectHandlers, because every connection dereferences a pointer
// that the build assigns.
Form6::Form6() : helper_(this, "Command6") {
    setObjectName(QStringLiteral("Form6"));
    BuildControls();
    ConnectHandlers();
}

// ---- Controls and layout --------------------------------------------------------------------

void Form6::BuildControls() {
    // Every control is first obtained under the scrolling body by its object name; BuildFrame
    // later moves each item's controls into that item's frame.
    QWidget* body = controls::ScrollingBody(this);
    chkCheck = NamedIn<QCheckBox>(body, "chkCheck");
    chkCheck->setText(QStringLiteral("Check ON/OFF"));

    LANGUAGE = NamedIn<QCheckBox>(body, "LANGUAGE");
    LANGUAGECombo = NamedIn<QComboBox>(body, "LANGUAGECombo");
    UNIT_SYSTEM = NamedIn<QCheckBox>(body, "UNIT_SYSTEM");
    UNIT_SYSTEMCombo = NamedIn<QComboBox>(body, "UNIT_SYSTEMCombo");
    SYSTEM_MODECheck = NamedIn<QCheckBox>(body, "SYSTEM_MODECheck");
    SYSTEM_MODECombo = NamedIn<QComboBox>(body, "SYSTEM_MODECombo");
    IDNUM_CONFIGCheck = NamedIn<QCheckBox>(body, "IDNUM_CONFIGCheck");
    IDNUM_CONFIGText = NamedIn<QLineEdit>(body, "IDNUM_CONFIGText");
    chkVersionInfo = NamedIn<QCheckBox>(body, "chkVersionInfo");
    CONTROL_BOARDText = NamedIn<QLineEdit>(body, "CONTROL_BOARDText");
    txtType = NamedIn<QLineEdit>(body, "txtType");
    // These two boxes only show what ReadVersionTexts reads from the input registers, so they
    // cannot be typed into.
    for (QLineEdit* shown : {CONTROL_BOARDText, txtType}) shown->setReadOnly(true);
    // The minimum width leaves a margin over the text length: 14 + 6 = 20 average character widths
    // here, so 140 px at 7 px a character, and 8 + 4 = 12 widths for the type box below.
    CONTROL_BOARDText->setMinimumWidth(CONTROL_BOARDText->fontMetrics().averageCharWidth() * (kVersionWidth + 6));
    txtType->setMinimumWidth(txtType->fontMetrics().averageCharWidth() * (kTypeWidth + 4));
    Read_All_Set_Data = NamedIn<QCheckBox>(body, "Read_All_Set_Data");
    Label3 = NamedIn<QLabel>(body, "Label3");
    FileName = NamedIn<QLineEdit>(body, "FileName");
    Save_As = NamedIn<QPushButton>(body, "Save_As");
    LabelMemoryInit = NamedIn<QLabel>(body, "LabelMemoryInit");
    CommandMemoryInit = NamedIn<QPushButton>(body, "CommandMemoryInit");
    SPEC = NamedIn<QCheckBox>(body, "SPEC");
    SPEC_Text = NamedIn<QLineEdit>(body, "SPEC_Text");

    // The left column holds Frame8 elements 0 to 4, one frame per item, with a stretch below so
    // the frames stay at the top.
    auto* left = new QVBoxLayout;
    left->addWidget(BuildFrame(0, {LANGUAGE, LANGUAGECombo}));
    left->addWidget(BuildFrame(1, {UNIT_SYSTEM, UNIT_SYSTEMCombo}));
    left->addWidget(BuildFrame(2, {SYSTEM_MODECheck, SYSTEM_MODECombo}));
    left->addWidget(BuildFrame(3, {IDNUM_CONFIGCheck, IDNUM_CONFIGText}));
    left->addWidget(BuildFrame(4, {chkVersionInfo, CONTROL_BOARDText, txtType}));
    left->addStretch();

    // The model code item sits in a frame of its own array, with no caption of its own; the SPEC
    // check box inside it carries the caption.
    FrameSiyou[7] = Named<QGroupBox>(body, ArrayName("FrameSiyou", 7));
    auto* specRow = new QHBoxLayout(FrameSiyou[7]);
    specRow->addWidget(SPEC);
    specRow->addWidget(SPEC_Text);

    auto* memoryRow = new QHBoxLayout;
    memoryRow->addWidget(LabelMemoryInit);
    memoryRow->addWidget(CommandMemoryInit);
    memoryRow->addStretch();

    MEASUREMENT_MODECheck = NamedIn<QCheckBox>(body, "MEASUREMENT_MODECheck");
    MEASUREMENT_MODECombo = NamedIn<QComboBox>(body, "MEASUREMENT_MODECombo");
    CALCULATIONCheck = NamedIn<QCheckBox>(body, "CALCULATIONCheck");
    CALCULATIONCombo = NamedIn<QComboBox>(body, "CALCULATIONCombo");
    A01_OUT_SOURCE = NamedIn<QCheckBox>(body, "A01_OUT_SOURCE");
    A01_OUT_SOURCECombo = NamedIn<QComboBox>(body, "A01_OUT_SOURCECombo");
    A02_OUT_SOURCE = NamedIn<QCheckBox>(body, "A02_OUT_SOURCE");
    A02_OUT_SOURCECombo = NamedIn<QComboBox>(body, "A02_OUT_SOURCECombo");

    auto* right = new QVBoxLayout;
    // Frame8 elements 6 and 7 are the captioned pair frames; C06_SYSTEM_FrmInit titles them, so
    // they must exist before the captions are applied.
    right->addWidget(
        BuildPairFrame(6, {{{MEASUREMENT_MODECheck, MEASUREMENT_MODECombo}, {CALCULATIONCheck, CALCULATIONCombo}}}));
    right->addWidget(
        BuildPairFrame(7, {{{A01_OUT_SOURCE, A01_OUT_SOURCECombo}, {A02_OUT_SOURCE, A02_OUT_SOURCECombo}}}));
    right->addWidget(FrameSiyou[7]);
    right->addLayout(memoryRow);
    right->addStretch();

    // Equal stretch factors give the two columns equal shares of the width.
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // The export frame is built with the single check box and gets the file row added under it.
    // The cast holds because BuildFrame always gives its frame a QVBoxLayout.
    auto* exportFrame = BuildFrame(5, {Read_All_Set_Data});
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Label3);
    fileRow->addWidget(FileName, 1);
    fileRow->addWidget(Save_As);
    static_cast<QVBoxLayout*>(exportFrame->layout())->addLayout(fileRow);

    SetParameter = NamedIn<QPushButton>(body, "SetParameter");
    ReadParameter = NamedIn<QPushButton>(body, "ReadParameter");
    SaveParameter = NamedIn<QPushButton>(body, "SaveParameter");

    auto* top = new QHBoxLayout;
    top->addWidget(chkCheck);
    top->addStretch();

    // The stretch before the button row keeps Set, Read and Save at the bottom of the body however
    // tall it is.
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(top);
    layout->addLayout(columns);
    layout->addWidget(exportFrame);
    layout->addStretch();
    layout->addLayout(controls::ButtonRow({SetParameter, ReadParameter, SaveParameter}));
}

// An uncaptioned frame of the array Frame8 holding one item: its check box and value controls
// in a row (the export item adds its file row below).
QGroupBox* Form6::BuildFrame(int element, const QList<QWidget*>& row) {
    // The chained assignment stores the frame in Frame8 so that other code reaches it by element.
    auto* frame = Frame8[element] = Named<QGroupBox>(this, ArrayName("Frame8", element));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(6, 4, 6, 4);
    // The check box keeps its own size, so that a click beside its caption is no click on it.
    auto* line = new QGridLayout;
    for (int i = 0; i < int(row.size()); ++i) {
        row[i]->setParent(frame);
        line->addWidget(row[i], 0, i, i == 0 ? Qt::AlignLeft : Qt::Alignment());
        if (i > 0) line->setColumnStretch(i, 1);
    }
    // With several controls, column 0 gets kItemWidth so that value controls in different frames
    // start at the same place. A single-control frame, such as the export item, instead gets an
    // empty stretching column 1 that keeps its check box at the left.
    if (row.size() > 1) line->setColumnMinimumWidth(0, kItemWidth);
    else line->setColumnStretch(1, 1);
    column->addLayout(line);
    return frame;
}

// A captioned frame of the array Frame8 with two items, each a check box beside its list.
QGroupBox* Form6::BuildPairFrame(int element, const std::array<std::pair<QCheckBox*, QComboBox*>, 2>& items) {
    // Unlike BuildFrame, this keeps the layout's default margins and leaves the controls' parents
    // to the grid; only the list column stretches.
    auto* frame = Frame8[element] = Named<QGroupBox>(this, ArrayName("Frame8", element));
    auto* grid = new QGridLayout(frame);
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(items[row].first, row, 0);
        grid->addWidget(items[row].second, row, 1);
    }
    grid->setColumnStretch(1, 1);
    return frame;
}

// Returns only the command buttons, the memory-initialise button and the master check box; no item
// or value control is included.
QList<QWidget*> Form6::SequenceControls() const {
    return {SetParameter, ReadParameter, SaveParameter, CommandMemoryInit, chkCheck};
}

void Form6::ConnectHandlers() {
    // These five items share ListItem_Click, while measurement mode and calculation have handlers
    // of their own below.
    const std::pair<QCheckBox*, QComboBox*> listItems[] = {{LANGUAGE, LANGUAGECombo},
                                                           {UNIT_SYSTEM, UNIT_SYSTEMCombo},
                                                           {SYSTEM_MODECheck, SYSTEM_MODECombo},
                                                           {A01_OUT_SOURCE, A01_OUT_SOURCECombo},
                                                           {A02_OUT_SOURCE, A02_OUT_SOURCECombo}};
    // The lambda captures the two pointers by value, so each connection calls the handler with its
    // own check box and list.
    for (const auto& [item, list] : listItems)
        connect(item, &QCheckBox::toggled, this, [this, item, list] { ListItem_Click(item, list); });
    connect(Save_As, &QPushButton::clicked, this, &Form6::Save_As_Click);
    // The ID number and model code boxes follow their ticks directly: toggled passes its bool
    // straight to setEnabled.
    connect(IDNUM_CONFIGCheck, &QCheckBox::toggled, IDNUM_CONFIGText, &QWidget::setEnabled);
    connect(SPEC, &QCheckBox::toggled, SPEC_Text, &QWidget::setEnabled);
    connect(MEASUREMENT_MODECheck, &QCheckBox::toggled, this, &Form6::MEASUREMENT_MODECheck_Click);
    // currentIndexChanged also fires on changes made in code, so a measurement mode shown after a
    // Read runs this handler too.
    connect(MEASUREMENT_MODECombo, &QComboBox::currentIndexChanged, this, &Form6::MEASUREMENT_MODECombo_Click);
    connect(CALCULATIONCheck, &QCheckBox::toggled, this, &Form6::CALCULATIONCheck_Click);
    connect(Read_All_Set_Data, &QCheckBox::toggled, this, &Form6::Read_All_Set_Data_Click);
    connect(chkCheck, &QCheckBox::toggled, this, &Form6::chkCheck_Click);
    // QLineEdit has no lost-focus signal, so helper_ supplies one for the two typed values.
    helper_.OnLostFocus(IDNUM_CONFIGText, [this] { IDNUM_CONFIGText_LostFocus(); });
    helper_.OnLostFocus(SPEC_Text, [this] { SPEC_Text_LostFocus(); });
    connect(SetParameter, &QPushButton::clicked, this, &Form6::SetParameter_Click);
    connect(ReadParameter, &QPushButton::clicked, this, &Form6::ReadParameter_Click);
    connect(SaveParameter, &QPushButton::clicked, this, &Form6::SaveParameter_Click);
    connect(CommandMemoryInit, &QPushButton::clicked, this, &Form6::CommandMemoryInit_Click);
}
