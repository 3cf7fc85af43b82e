// The display page's controls, their layout and the connection of their handlers.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/common/controls.h"
#include "pages/display_system/display_page.h"

using controls::ArrayName;
using controls::Named;

Form5::Form5() : helper_(this, "Command4") {
    setObjectName(QStringLiteral("Form5"));
    BuildControls();
    // The Display entries copy the control pointers, so this must follow BuildControls: before it
    // every one of those fields is still null, and the handlers below would be connected to
    // nothing.
    displays_ = {Display{Selection1, Selection1Combo, CHCombo1, Flow_Unit1, Flow_Unit1Combo},
                 Display{Selection2, Selection2Combo, CHCombo2, Flow_Unit2, Flow_Unit2Combo}};
    // Connecting reads displays_, so it comes after the table is filled; each handler then finds
    // its controls through the index of its display line.
    ConnectHandlers();
}

// ---- Controls and layout --------------------------------------------------------------------

void Form5::BuildControls() {
    // Every control below is created as a child of this body widget rather than of the form, and
    // the final vertical layout is set on it.
    QWidget* body = controls::ScrollingBody(this);
    chkCheck = Named<QCheckBox>(body, QStringLiteral("chkCheck"));
    chkCheck->setText(QStringLiteral("Check ON/OFF"));
    auto* tickAllRow = new QHBoxLayout;
    tickAllRow->addWidget(chkCheck);
    tickAllRow->addStretch();

    auto* frames = new QHBoxLayout;
    // Display 0 and 1 side by side; besides returning the frame, BuildDisplayFrame stores that
    // line's five controls in the member fields that the constructor then copies.
    for (int display = 0; display < 2; ++display) frames->addWidget(BuildDisplayFrame(display, body));

    SetParameter = Named<QPushButton>(body, QStringLiteral("SetParameter"));
    ReadParameter = Named<QPushButton>(body, QStringLiteral("ReadParameter"));
    SaveParameter = Named<QPushButton>(body, QStringLiteral("SaveParameter"));
    // A button without a caption or an action: it only keeps its name, so it is not shown.
    cmdBase_Bttn = Named<QPushButton>(body, QStringLiteral("cmdBase_Bttn"));
    cmdBase_Bttn->hide();

    // Top to bottom: the tick-all row, the two frames, a gap, the back-light row, a stretch that
    // pushes the buttons to the bottom, then the Set, Read and Save row.
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(tickAllRow);
    layout->addLayout(frames);
    layout->addSpacing(12);
    layout->addLayout(BuildBacklightRow(body));
    layout->addStretch();
    layout->addLayout(controls::ButtonRow({SetParameter, ReadParameter, SaveParameter}));
}

// A display's frame: its item box with the item and channel lists, and its decimal-point box
// with the pattern list below.
QGroupBox* Form5::BuildDisplayFrame(int display, QWidget* parent) {
    // Names take the digit display + 1: display 0 gives Frame8 slot 0 and Selection1,
    // Selection1Combo, CHCombo1, Flow_Unit1, Flow_Unit1Combo.
    auto* group = Frame8[display] = Named<QGroupBox>(parent, ArrayName("Frame8", display));
    const QString digit = QString::number(display + 1);
    auto* item = Named<QCheckBox>(group, "Selection" + digit);
    auto* itemList = Named<QComboBox>(group, "Selection" + digit + "Combo");
    auto* channel = Named<QComboBox>(group, "CHCombo" + digit);
    auto* point = Named<QCheckBox>(group, "Flow_Unit" + digit);
    auto* pointList = Named<QComboBox>(group, "Flow_Unit" + digit + "Combo");
    (display == 0 ? Selection1 : Selection2) = item;
    (display == 0 ? Selection1Combo : Selection2Combo) = itemList;
    (display == 0 ? CHCombo1 : CHCombo2) = channel;
    (display == 0 ? Flow_Unit1 : Flow_Unit2) = point;
    (display == 0 ? Flow_Unit1Combo : Flow_Unit2Combo) = pointList;
    // Both list widths come from these character counts (16 and 9), plus room for an icon, not
    // from the entries, so refilling a list does not resize the frame.
    itemList->setMinimumContentsLength(16);
    itemList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pointList->setMinimumContentsLength(9);
    pointList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    // Row 0 holds item box, item list and channel list; row 1 the decimal-point box and its
    // pattern list. Column 1 alone stretches, so only the lists take extra width.
    auto* grid = new QGridLayout(group);
    // The boxes take only the room of their captions: a click beside a caption ticks nothing.
    grid->addWidget(item, 0, 0, Qt::AlignLeft);
    grid->addWidget(itemList, 0, 1);
    grid->addWidget(channel, 0, 2);
    grid->addWidget(point, 1, 0, Qt::AlignLeft);
    grid->addWidget(pointList, 1, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

// The back-light box, its ON and OFF options and the lights-out time with its unit.
QLayout* Form5::BuildBacklightRow(QWidget* parent) {
    LCD_Check = Named<QCheckBox>(parent, QStringLiteral("LCD_Check"));
    controls::NameArray(optLCD, "optLCD", parent);
    lblLCD_Time = Named<QLabel>(parent, QStringLiteral("lblLCD_Time"));
    cmbLCD_Time = Named<QComboBox>(parent, QStringLiteral("cmbLCD_Time"));
    lblTimeUnit = Named<QLabel>(parent, QStringLiteral("lblTimeUnit"));
    auto* row = new QHBoxLayout;
    row->addWidget(LCD_Check);
    row->addSpacing(12);
    row->addWidget(optLCD[0]);
    row->addWidget(optLCD[1]);
    row->addSpacing(24);
    row->addWidget(lblLCD_Time);
    row->addWidget(cmbLCD_Time);
    row->addWidget(lblTimeUnit);
    row->addStretch();
    return row;
}

// The five boxes that the tick-all box sets together in chkCheck_Click.
QList<QCheckBox*> Form5::ItemBoxes() const {
    return {Selection1, Selection2, Flow_Unit1, Flow_Unit2, LCD_Check};
}

// The controls that Form_Activate hands to the helper to enable when the link is idle.
QList<QWidget*> Form5::SequenceControls() const {
    return {SetParameter, ReadParameter, SaveParameter, chkCheck};
}

// Each lambda captures the line's index, so one handler serves both display lines.
void Form5::ConnectHandlers() {
    for (int display = 0; display < 2; ++display) {
        const Display& controls = displays_[display];
        connect(controls.item, &QCheckBox::toggled, this, [this, display] { Selection_Click(display); });
        connect(controls.channel, &QComboBox::currentIndexChanged, this, [this, display] { CHCombo_Click(display); });
        connect(controls.itemList, &QComboBox::currentIndexChanged, this,
                [this, display] { SelectionCombo_Click(display); });
        connect(controls.point, &QCheckBox::toggled, this, [this, display] { Flow_Unit_Click(display); });
    }
    connect(LCD_Check, &QCheckBox::toggled, this, &Form5::LCD_Check_Click);
    // Both options report toggled, so one change of choice calls optLCD_Click twice, once for the
    // option unticked and once for the one ticked; the handler only reads the OFF option, so the
    // second call gives the same result.
    for (QRadioButton* option : optLCD) connect(option, &QRadioButton::toggled, this, &Form5::optLCD_Click);
    connect(chkCheck, &QCheckBox::toggled, this, &Form5::chkCheck_Click);
    connect(SetParameter, &QPushButton::clicked, this, &Form5::SetParameter_Click);
    connect(ReadParameter, &QPushButton::clicked, this, &Form5::ReadParameter_Click);
    connect(SaveParameter, &QPushButton::clicked, this, &Form5::SaveParameter_Click);
}
