// The totalizer page's controls, their layout and the connection of their handlers.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/saved_values.h"
#include "pages/common/controls.h"
#include "pages/output/totalizer_page.h"

using controls::ArrayName;
using controls::Named;
using totalizer_items::Item;

namespace {

// Label2 elements the page has: totalizer unit 1 and 10, "[msec]" 3.
constexpr int kLabel2Elements[] = {1, 3, 10};

// The frame's two columns: the flow totalizer's own settings, then burnout and the heat totals.
constexpr Item kColumns[2][5] = {
    {totalizer_items::TOTAL_MODE, totalizer_items::TOTAL_UNIT, totalizer_items::TOTAL_RATE,
     totalizer_items::TOTAL_PRESET, totalizer_items::PULSE_WIDTH},
    {totalizer_items::TOTAL_BURNOUT, totalizer_items::BURNOUT_TIMER, totalizer_items::H_TOTAL_RATE,
     totalizer_items::H_TOTAL_PRESET, totalizer_items::kItemCount},
};

}  // namespace

// The channel is passed as a callback, so the helper can read Prm_TOTAL_CHANNEL when it needs it
// rather than once here. ChannelOf clamps the value to CH1 to CH3.
Form3::Form3() : helper_(this, "Command3", [] { return totalizer_items::ChannelOf(Prm_TOTAL_CHANNEL); }) {
    setObjectName(QStringLiteral("Form3"));
    // BuildControls creates the item controls that Bind collects into items_. ConnectHandlers and
    // Field read items_, so they come after Bind.
    BuildControls();
    items_ = item_model::Bind(this, totalizer_items::Items());
    // The heat totals' boxes wait for their items' rules.
    for (Item item : totalizer_items::kHeatItems) Field(item).text->setEnabled(false);
    ConnectHandlers();
}

// ---- Controls and layout --------------------------------------------------------------------

void Form3::BuildControls() {
    QWidget* body = controls::ScrollingBody(this);
    // These unit labels are made first, on the body, so that BuildItemFrame can find them by the
    // unitLabel names in the item table and move them into the frame.
    for (int element : kLabel2Elements) Label2[element] = Named<QLabel>(body, ArrayName("Label2", element));
    Label3[0] = Named<QLabel>(body, ArrayName("Label3", 0));
    for (int i = 0; i < 2; ++i) HSekisanlbl[i] = Named<QLabel>(body, ArrayName("HSekisanlbl", i));

    Label4 = Named<QLabel>(body, QStringLiteral("Label4"));
    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(Label4);
    for (int i = 0; i < 3; ++i) {
        ChannelSelect[i] = Named<QRadioButton>(body, ArrayName("ChannelSelect", i));
        ChannelSelect[i]->setText(QStringLiteral("CH%1").arg(i + 1));
        channelRow->addWidget(ChannelSelect[i]);
    }
    // CH1 is checked before ConnectHandlers runs, so this initial choice triggers no
    // ChannelSelect_Click.
    ChannelSelect[0]->setChecked(true);
    chkCheck = Named<QCheckBox>(body, QStringLiteral("chkCheck"));
    chkCheck->setText(QStringLiteral("Check ON/OFF"));
    channelRow->addSpacing(24);
    channelRow->addWidget(chkCheck);
    channelRow->addStretch();

    SetParameter = Named<QPushButton>(body, QStringLiteral("SetParameter"));
    ReadParameter = Named<QPushButton>(body, QStringLiteral("ReadParameter"));
    SaveParameter = Named<QPushButton>(body, QStringLiteral("SaveParameter"));

    auto* layout = new QVBoxLayout(body);
    layout->addLayout(channelRow);
    layout->addWidget(BuildItemFrame());
    layout->addStretch();
    layout->addLayout(controls::ButtonRow({SetParameter, ReadParameter, SaveParameter}));
}

// Frame8(0) with its items in two column groups of check box, value and unit label.
QGroupBox* Form3::BuildItemFrame() {
    // Parented to the page for now; adding it to the body's layout in BuildControls moves it into
    // the body.
    auto* group = Frame8[0] = Named<QGroupBox>(this, ArrayName("Frame8", 0));
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    const item_model::Table table = totalizer_items::Items();
    for (int column = 0; column < 2; ++column) {
        // kItemCount marks the end of the shorter second column, so the frame lays out five rows
        // on the left and four on the right.
        for (int row = 0; row < 5 && kColumns[column][row] != totalizer_items::kItemCount; ++row) {
            const item_model::Item& info = table[kColumns[column][row]];
            // Example: column 1 places its check box at grid column 3, its value at 4 and its unit
            // label at 5.
            const auto [check, value] = item_model::CreateControls(info, group);
            grid->addWidget(check, row, 3 * column);
            grid->addWidget(value, row, 3 * column + 1);
            if (!info.unitLabel) continue;
            // findChild searches the page's descendants by the unitLabel name, which finds the
            // labels BuildControls made on the body and moves them into this frame.
            auto* unit = findChild<QLabel*>(QLatin1String(info.unitLabel));
            unit->setParent(group);
            unit->setMinimumWidth(70);
            grid->addWidget(unit, row, 3 * column + 2);
        }
        // Only the value columns (1 and 4) stretch, so the check boxes and unit labels keep their
        // widths.
        grid->setColumnStretch(3 * column + 1, 1);
    }
    return group;
}

QList<QWidget*> Form3::SequenceControls() const {
    return {SetParameter, ReadParameter, SaveParameter, chkCheck};
}

void Form3::ConnectHandlers() {
    for (int index = 0; index < totalizer_items::kItemCount; ++index) {
        const auto item = Item(index);
        const item_model::Bound& bound = items_[item];
        // Every item's tick goes through the shared ItemCheck_Click, with the item captured by
        // value.
        connect(bound.check, &QCheckBox::toggled, this, [this, item] { ItemCheck_Click(item); });
        // Items whose bound text is null, such as the list items, get no lost-focus number check.
        if (bound.text) helper_.OnLostFocus(bound.text, [box = bound.text] { controls::CheckNumber(box); });
    }
    connect(Field(totalizer_items::TOTAL_MODE).list, &QComboBox::currentIndexChanged, this, &Form3::MODECombo_Click);
    for (int i = 0; i < 3; ++i) {
        // toggled fires both for the button turning off and for the one turning on. The on test
        // makes ChannelSelect_Click run once per change of channel.
        connect(ChannelSelect[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) ChannelSelect_Click(i);
        });
    }
    connect(chkCheck, &QCheckBox::toggled, this, &Form3::chkCheck_Click);
    connect(SetParameter, &QPushButton::clicked, this, &Form3::SetParameter_Click);
    connect(ReadParameter, &QPushButton::clicked, this, &Form3::ReadParameter_Click);
    connect(SaveParameter, &QPushButton::clicked, this, &Form3::SaveParameter_Click);
}
