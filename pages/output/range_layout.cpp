// The range page's controls, their layout and the connection of their handlers.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/saved_values.h"
#include "pages/common/controls.h"
#include "pages/output/range_page.h"

using controls::ArrayName;
using controls::Named;
using range_items::Item;

namespace {

// Label2 elements the page has: "[%]" 0 to 3, flow rate 6 to 9 and 12.
constexpr int kLabel2Elements[] = {0, 1, 2, 3, 6, 7, 8, 9, 12};

}  // namespace

// The helper's channel comes from the saved channel number, and one outside 0 to 2 counts as CH1.
// ConnectHandlers runs last because it reads items_, which Bind fills from the controls that
// BuildControls has just made.
Form2::Form2() : helper_(this, "Command2", [] { return range_items::ChannelOf(Prm_RANGE_CHANNEL); }) {
    setObjectName(QStringLiteral("Form2"));
    BuildControls();
    items_ = item_model::Bind(this, range_items::Items());
    ConnectHandlers();
}

std::array<QLabel*, 5> Form2::FlowLabels() const {
    return {Label2[7], Label2[6], Label2[8], Label2[12], Label2[9]};
}

// ---- Controls and layout --------------------------------------------------------------------

void Form2::BuildControls() {
    QWidget* body = controls::ScrollingBody(this);
    // Only the listed Label2 elements are created. The others in the 13-element array stay null.
    for (int element : kLabel2Elements) Label2[element] = Named<QLabel>(body, ArrayName("Label2", element));
    for (int i = 0; i < 3; ++i) Label3[i] = Named<QLabel>(body, ArrayName("Label3", i));
    for (int i = 0; i < 2; ++i) HRangelbl[i] = Named<QLabel>(body, ArrayName("HRangelbl", i));

    Label4 = Named<QLabel>(body, QStringLiteral("Label4"));
    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(Label4);
    for (int i = 0; i < 3; ++i) {
        ChannelSelect[i] = Named<QRadioButton>(body, ArrayName("ChannelSelect", i));
        ChannelSelect[i]->setText(QStringLiteral("CH%1").arg(i + 1));
        channelRow->addWidget(ChannelSelect[i]);
    }
    chkCheck = Named<QCheckBox>(body, QStringLiteral("chkCheck"));
    chkCheck->setText(QStringLiteral("Check ON/OFF"));
    channelRow->addSpacing(24);
    channelRow->addWidget(chkCheck);
    channelRow->addStretch();

    using namespace range_items;
    // The 14 RANGE items fill two column groups of 7 rows, so RANGE_KIND to HYSTERISIS run down
    // the left and OUTPUT_BURNOUT to RATE_LIMIT_TIMER down the right.
    QGroupBox* range = BuildItemFrame(
        0,
        {RANGE_KIND, RANGE_UNIT, RANGE_TYPE, FULL_SCALE1, FULL_SCALE2, CALORIE_FULL_SCALE1, CALORIE_FULL_SCALE2,
         HYSTERISIS, OUTPUT_BURNOUT, BURNOUT_TIMER, OUTPUT_LIMIT_High, OUTPUT_LIMIT_Low, RATE_LIMIT, RATE_LIMIT_TIMER},
        2);
    QGroupBox* outputControl = BuildItemFrame(1, {DAMPING, LOW_FLOW_OUTPUT_CUT, ZERO, SPAN}, 2);

    // The buttons are created before the layout adds them through ButtonRow.
    SetParameter = Named<QPushButton>(body, QStringLiteral("SetParameter"));
    ReadParameter = Named<QPushButton>(body, QStringLiteral("ReadParameter"));
    SaveParameter = Named<QPushButton>(body, QStringLiteral("SaveParameter"));

    auto* layout = new QVBoxLayout(body);
    layout->addLayout(channelRow);
    layout->addWidget(range);
    layout->addWidget(outputControl);
    layout->addStretch();
    layout->addLayout(controls::ButtonRow({SetParameter, ReadParameter, SaveParameter}));
}

// A frame of the array Frame8 with its items in `columns` column groups (check box, value,
// unit label), filled down each group in turn.
QGroupBox* Form2::BuildItemFrame(int frame, const std::vector<Item>& items, int columns) {
    // The group is stored in Frame8[frame], so frame 0 is the RANGE frame and frame 1 is OUTPUT
    // CONTROL.
    auto* group = Frame8[frame] = Named<QGroupBox>(this, ArrayName("Frame8", frame));
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    // Rows are rounded up so that every item fits. For example, 14 items in 2 columns give 7 rows,
    // and 4 items give 2.
    const int rows = (int(items.size()) + columns - 1) / columns;
    const item_model::Table table = range_items::Items();
    for (int i = 0; i < int(items.size()); ++i) {
        const item_model::Item& info = table[items[i]];
        const auto [check, value] = item_model::CreateControls(info, group);
        // Item i goes to row i % rows and grid column 3 * (i / rows). For example, with 7 rows,
        // item 9 lands at row 2, column 3.
        const int row = i % rows;
        const int column = 3 * (i / rows);
        grid->addWidget(check, row, column);
        grid->addWidget(value, row, column + 1);
        if (info.unitLabel) {
            // The unit label is looked up by object name among the form's children. This only
            // works because BuildControls creates Label2, Label3 and HRangelbl before the frames.
            // The label is then moved into this group.
            auto* unit = findChild<QLabel*>(QLatin1String(info.unitLabel));
            unit->setParent(group);
            unit->setMinimumWidth(70);
            grid->addWidget(unit, row, column + 2);
        }
    }
    // Only the value columns stretch, so the check boxes and unit labels keep their natural width.
    for (int column = 0; column < columns; ++column) grid->setColumnStretch(3 * column + 1, 1);
    return group;
}

QList<QWidget*> Form2::SequenceControls() const {
    // These are the controls the helper enables when the page is idle.
    return {SetParameter, ReadParameter, SaveParameter, chkCheck};
}

void Form2::ConnectHandlers() {
    for (int index = 0; index < range_items::kItemCount; ++index) {
        const auto item = range_items::Item(index);
        const item_model::Bound& bound = items_[item];
        // Every tick, whether set by hand or by tick-all, goes through the item's rule in
        // ItemCheck_Click.
        connect(bound.check, &QCheckBox::toggled, this, [this, item] { ItemCheck_Click(item); });
        // Only text items get a number check on focus loss; list items have no text box.
        if (bound.text) helper_.OnLostFocus(bound.text, [box = bound.text] { controls::CheckNumber(box); });
    }
    connect(Field(range_items::RANGE_TYPE).list, &QComboBox::currentIndexChanged, this, &Form2::TypeCheckCombo_Click);
    for (int i = 0; i < 3; ++i) {
        // toggled fires both for the option that turns off and for the one that turns on. The
        // filter makes ChannelSelect_Click run once per choice, for the new channel.
        connect(ChannelSelect[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) ChannelSelect_Click(i);
        });
    }
    connect(chkCheck, &QCheckBox::toggled, this, &Form2::chkCheck_Click);
    connect(SetParameter, &QPushButton::clicked, this, &Form2::SetParameter_Click);
    connect(ReadParameter, &QPushButton::clicked, this, &Form2::ReadParameter_Click);
    connect(SaveParameter, &QPushButton::clicked, this, &Form2::SaveParameter_Click);
}
