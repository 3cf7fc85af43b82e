#pragma once
// The range page: the analog-output range of one channel at a time (CH1, CH2 or CH3) and the
// two instrument-wide thermal full scales.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <vector>

#include "core/register_block.h"
#include "pages/common/item_model.h"
#include "pages/common/settings_page.h"
#include "pages/output/range_items.h"
#include "platform/forms.h"

class QGridLayout;

class Form2 : public forms::DefaultForm<Form2>, public forms::ActivePage {
    Q_OBJECT

public:
    Form2();

    // After tick-all: the boxes whose item allows them, or none.
    void Text_Box_Enable();
    void Text_Box_Able();

    // Saved page values into the fields, and the fields into the saved values.
    void SetteiHannei();
    void Taihi_Form2();

    void Form_Activate() override;
    void Form_Deactivate() override;

    void SetParameter_Click();
    void ReadParameter_Click();
    void SaveParameter_Click();

    QLabel* Label4 = nullptr;
    std::array<QRadioButton*, 3> ChannelSelect{};
    QCheckBox* chkCheck = nullptr;
    std::array<QGroupBox*, 2> Frame8{};  // RANGE, OUTPUT CONTROL
    QPushButton* SetParameter = nullptr;
    QPushButton* ReadParameter = nullptr;
    QPushButton* SaveParameter = nullptr;

    // Unit labels: percent (Label2 0 to 3), flow rate (Label2 6 to 9 and 12), seconds (Label3),
    // heat flow (HRangelbl).
    std::array<QLabel*, 13> Label2{};
    std::array<QLabel*, 3> Label3{};
    std::array<QLabel*, 2> HRangelbl{};

    // The page's copy of the last model answer: 1, 2, 3, or -1 for none.
    qint32 ChannelCount = -1;

    const item_model::Bound& Field(range_items::Item item) const { return items_[item]; }
    // The five flow-rate labels: FULL SCALE 1, FULL SCALE 2, RATE LIMIT, CALIBRATION ZERO, CUT OFF.
    std::array<QLabel*, 5> FlowLabels() const;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;

private:
    // Layout (range_layout.cpp)
    void BuildControls();
    QGroupBox* BuildItemFrame(int frame, const std::vector<range_items::Item>& items, int columns);
    void ConnectHandlers();

    // Item rules
    void ItemCheck_Click(range_items::Item item);
    void ChannelSelect_Click(int index);
    void TypeCheckCombo_Click();
    void chkCheck_Click();
    void FillKindList(bool flowRateOnly);
    void FillUnitList();
    void SelectSavedChannel();
    void UpdateChannelOptions();
    void UpdateThermalItems();
    void ApplySavedCaptions();

    // Set and Read
    int Channel() const;
    bool ChannelAvailable() const;
    settings_page::ItemWrite RangeWrite(range_items::Item item, int channel) const;
    void ReadBlocks();
    struct ReadState;
    void ShowRangeItem(range_items::Item item, const RegisterBlock& block, int bank, ReadState& state);
    void ShowKind(int code, ReadState& state);
    void ShowUnitCode(int code, ReadState& state);
    void ShowFlowLabels();
    void ShowFlowUnit(const item_model::Bound& bound, ReadState& state);

    QList<QWidget*> SequenceControls() const;

    settings_page::SettingsPage helper_;
    std::vector<item_model::Bound> items_;  // write order
};
