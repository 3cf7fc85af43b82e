// The measurement page's controls and their layout: the chart with the value choice, the
// scale fields and the run buttons beside it, and below them the values of every channel in
// two sections (measured values, heat values), one row per channel.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "pages/common/controls.h"
#include "pages/trend/measure_page.h"

using controls::ArrayName;
using controls::Named;

namespace {

// Names of an item's controls; a unit label's element is factor * channel + offset, or the
// fixed element of a label that serves every channel (-1: a single label without element).
struct ItemNames {
    // Object name of the item's value box, with the channel as element.
    const char* box;
    // Object name of the item's name label.
    const char* label;
    // Unit label array name, or null for an item without a unit label.
    const char* unit;
    // With factor 0 every channel shares the element given by offset.
    int factor;
    int offset;
};

constexpr int kSingle = -1;

// Entries follow the measure_values item order. Example: plus totals use lblSekisanUnit elements
// 0, 2 and 4 for channels 0 to 2, and minus totals use 1, 3 and 5 of the same array.
const ItemNames kItemNames[measure_values::kItemCount] = {
    {"txtRyusoku", "lblRyusoku", "lblRyusokuUnit", 1, 0},
    {"txtRyuryo", "lblRyuryo", "lblRyuryoUnit", 1, 0},
    {"txtRyuryoPer", "lblRyuryoPer", "lblPerUnit", 1, 0},
    {"txtPlusSekisan", "lblPlusSekisan", "lblSekisanUnit", 2, 0},
    {"txtMinusSekisan", "lblMinusSekisan", "lblSekisanUnit", 2, 1},
    {"txtPlusSekisanPulse", "lblPlusSekisanPulse", "lblPulseUnit", 2, 0},
    {"txtMinusSekisanPulse", "lblMinusSekisanPulse", "lblPulseUnit", 2, 1},
    {"txtRAS", "lblRAS", nullptr, 0, 0},
    {"txtThermalFlowPer", "lblTHERMAL_FLOWPer", "lblHPerUnit", 0, kSingle},
    {"txtThermalFlow", "lblTHERMAL_FLOW", "lblHRyuryoUnit", 0, kSingle},
    {"txtTempDifference", "lblTEMP_DIFFERENCE", "lbldegreeCUnit", 0, 0},
    {"txtHTotal", "lblH_TOTAL", "lblHSekisanUnit", 0, 0},
    {"txtHTotalPulse", "lblHTotalPulse", "lblHPulseUnit", 0, 0},
    {"txtCTotal", "lblCTotal", "lblHSekisanUnit", 0, 1},
    {"txtCTotalPulse", "lblCTotalPulse", "lblHPulseUnit", 0, 1},
    {"txtSupplyTemp", "lblSUPPLY_TEMP", "lbldegreeCUnit", 0, 1},
    {"txtReturnTemp", "lblRETURN_TEMP", "lbldegreeCUnit", 0, 2},
};

QString UnitLabelName(const ItemNames& names, int channel) {
    // A single label keeps its bare name, with no element.
    if (names.offset == kSingle) return QLatin1String(names.unit);
    return ArrayName(names.unit, names.factor * channel + names.offset);
}

QLabel* ItemNameLabel(QWidget* parent, const char* name) {
    auto* label = Named<QLabel>(parent, QLatin1String(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return label;
}

}  // namespace

void Form9::BuildControls() {
    setObjectName(QStringLiteral("Form9"));
    // The chart and values go into the scrolling body; the status bar does not.
    QWidget* body = controls::ScrollingBody(this);
    auto* top = new QHBoxLayout;
    Chart2D1 = Named<Chart2D>(body, QStringLiteral("Chart2D1"));
    Chart2D1->setMinimumHeight(150);
    // Stretch 1 gives the chart the width the side grid leaves.
    top->addWidget(Chart2D1, 1);
    // The value choice and the scale fields side by side with the run buttons below them: low
    // enough to leave the chart and the values room at 1024 x 768.
    auto* side = new QGridLayout;
    side->addWidget(BuildChoiceFrame(), 0, 0);
    side->addWidget(BuildScaleFrame(), 0, 1);
    Start = Named<QPushButton>(body, QStringLiteral("Start"));
    Stop = Named<QPushButton>(body, QStringLiteral("Stop"));
    SaveCSV = Named<QPushButton>(body, QStringLiteral("SaveCSV"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Start, Stop, SaveCSV}) buttons->addWidget(button);
    // The buttons span both columns of row 1, under the two frames.
    side->addLayout(buttons, 1, 0, 1, 2);
    // The empty stretching row 2 keeps the frames and buttons at the top.
    side->setRowStretch(2, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 0);
    // The chart row takes the spare height, and the values frame keeps its own height.
    layout->addLayout(top, 1);
    layout->addWidget(BuildValuesFrame());
    // The status bar stays at the page's foot, outside the part that scrolls on a small screen.
    BuildStatusBar();
    this->layout()->addWidget(StatusBar2);
}

QWidget* Form9::BuildChoiceFrame() {
    Frame6 = Named<QGroupBox>(this, QStringLiteral("Frame6"));
    lblChannelSelect = Named<QLabel>(Frame6, QStringLiteral("lblChannelSelect"));
    CH_Combo = Named<QComboBox>(Frame6, QStringLiteral("CH_Combo"));
    lblFlowSelect = Named<QLabel>(Frame6, QStringLiteral("lblFlowSelect"));
    Flow_Combo = Named<QComboBox>(Frame6, QStringLiteral("Flow_Combo"));
    auto* grid = new QGridLayout(Frame6);
    grid->addWidget(lblChannelSelect, 0, 0);
    grid->addWidget(CH_Combo, 0, 1);
    grid->addWidget(lblFlowSelect, 1, 0);
    grid->addWidget(Flow_Combo, 1, 1);
    return Frame6;
}

QWidget* Form9::BuildScaleFrame() {
    Frame4 = Named<QGroupBox>(this, QStringLiteral("Frame4"));
    auto label = [this](const char* name) { return Named<QLabel>(Frame4, QLatin1String(name)); };
    auto field = [this](const char* name) {
        auto* box = Named<QLineEdit>(Frame4, QLatin1String(name));
        // Scale fields are capped at 110 pixels so the side grid stays narrow.
        box->setMaximumWidth(110);
        return box;
    };
    Label11 = label("Label11");
    Label12 = label("Label12");
    Label13 = label("Label13");
    Label14 = label("Label14");
    Label15 = label("Label15");
    Label16 = label("Label16");
    Label5 = label("Label5");
    Max = field("Max");
    Min = field("Min");
    Cycle = field("Cycle");
    PointText = field("PointText");
    auto* grid = new QGridLayout(Frame4);
    // Max, Min, Cycle and PointText sit in column 2 of rows 0 to 3, with Label16 after Cycle.
    grid->addWidget(Label11, 0, 0);
    grid->addWidget(Label12, 0, 1);
    grid->addWidget(Max, 0, 2);
    grid->addWidget(Label13, 1, 1);
    grid->addWidget(Min, 1, 2);
    grid->addWidget(Label14, 2, 0);
    grid->addWidget(Label15, 2, 1);
    grid->addWidget(Cycle, 2, 2);
    grid->addWidget(Label16, 2, 3);
    grid->addWidget(Label5, 3, 1);
    grid->addWidget(PointText, 3, 2);
    return Frame4;
}

QWidget* Form9::BuildValuesFrame() {
    Frame5 = Named<QGroupBox>(this, QStringLiteral("Frame5"));
    // Each channel has two head labels: element 0 for the measured section and 1 for the heat
    // section.
    controls::NameArray(lblCh1, "lblCh1", Frame5);
    controls::NameArray(lblCh2, "lblCh2", Frame5);
    controls::NameArray(lblCh3, "lblCh3", Frame5);
    auto* layout = new QVBoxLayout(Frame5);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    // Measured items run from Velocity up to kMeasuredItems, exclusive; heat items run from there
    // to kItemCount.
    layout->addWidget(BuildSection(measure_values::Velocity, measure_values::kMeasuredItems, 0));
    layout->addWidget(BuildSection(measure_values::kMeasuredItems, measure_values::kItemCount, 1));
    return Frame5;
}

// One section: the item names across, then a row per channel. Measured items carry a unit
// label per channel beside each box; heat items one unit label under their name.
QWidget* Form9::BuildSection(int firstItem, int lastItem, int head) {
    auto* section = new QWidget(Frame5);
    auto* grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    // Head 0 is the measured section, whose unit labels sit beside each channel's box.
    const bool perChannelUnits = head == 0;
    // Heat sections keep row 1 for the unit labels, so their boxes start on row 2.
    const int firstBoxRow = perChannelUnits ? 1 : 2;
    const std::array<QLabel*, kChannels> heads{lblCh1[head], lblCh2[head], lblCh3[head]};
    for (int c = 0; c < kChannels; ++c) grid->addWidget(heads[c], firstBoxRow + c, 0, Qt::AlignRight);
    for (int item = firstItem; item < lastItem; ++item) {
        const ItemNames& names = kItemNames[item];
        // Each item takes two grid columns from column 1: item offset 0 takes 1 and 2, offset 1
        // takes 3 and 4.
        const int column = 1 + 2 * (item - firstItem);
        // A box spans one column when a unit label follows it, else both; that covers the status
        // word and every heat item.
        const int boxSpan = perChannelUnits && names.unit ? 1 : 2;
        ItemLabel[item] = ItemNameLabel(section, names.label);
        grid->addWidget(ItemLabel[item], 0, column, 1, 2);
        grid->setColumnStretch(column, 1);
        for (int c = 0; c < kChannels; ++c) {
            ValueBox[item][c] = Named<QLineEdit>(section, ArrayName(names.box, c));
            ValueBox[item][c]->setMinimumWidth(50);
            grid->addWidget(ValueBox[item][c], firstBoxRow + c, column, 1, boxSpan);
            if (!names.unit) continue;
            const QString unitName = UnitLabelName(names, c);
            // Looking the name up first lets channels share one label. A heat item's unit name is
            // the same for all three channels, so it is made at channel 0 and reused.
            QLabel* unit = section->findChild<QLabel*>(unitName);
            if (!unit) {
                unit = Named<QLabel>(section, unitName);
                if (perChannelUnits) grid->addWidget(unit, firstBoxRow + c, column + 1);
                else grid->addWidget(unit, 1, column, 1, 2, Qt::AlignHCenter);
            }
            // For shared labels every channel's entry points to the same QLabel.
            UnitLabel[item][c] = unit;
        }
    }
    return section;
}

void Form9::BuildStatusBar() {
    StatusBar2 = Named<QStatusBar>(this, QStringLiteral("StatusBar2"));
    StatusBar2->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        // Panels are named StatusBar2(1) to StatusBar2(4), and only the first stretches.
        StatusPanels[i] = Named<QLabel>(StatusBar2, QStringLiteral("StatusBar2(%1)").arg(i + 1));
        StatusPanels[i]->setTextFormat(Qt::PlainText);
        StatusBar2->addWidget(StatusPanels[i], i == 0 ? 1 : 0);
    }
    auto* clock = new QTimer(this);
    // The fourth panel shows the clock as HH:mm, refreshed every second.
    auto showTime = [this] { StatusPanels[3]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); };
    connect(clock, &QTimer::timeout, this, showTime);
    clock->start(1000);
    // Shown at once so the panel is not blank for the first second.
    showTime();
}
