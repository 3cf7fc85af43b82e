#pragma once
// The totalizer page: the flow totalizer of one channel at a time (CH1, CH2 or CH3) and the two
// instrument-wide heat-total settings.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <vector>

#include "pages/common/item_model.h"
#include "pages/common/settings_page.h"
#include "pages/output/totalizer_items.h"
#include "platform/forms.h"

class Form3 : public forms::DefaultForm<Form3>, public forms::ActivePage {
    Q_OBJECT

public:
    Form3();

    // After tick-all: the three flow text boxes as their items allow, or none.
    void Text_Box_Enable();
    void Text_Box_Able();
    // The TOTAL UNIT list rebuilt for `unitSystem` in `font`: no choice, disabled.
    void SubGetUnitForm3(qint16 unitSystem, const QFont& font);

    // Saved page values into the fields, and the fields into the saved values.
    void SetteiHannei();
    void Taihi_Form3();

    void Form_Activate() override;
    void Form_Deactivate() override;

    void SetParameter_Click();
    void ReadParameter_Click();
    void SaveParameter_Click();

    QLabel* Label4 = nullptr;
    std::array<QRadioButton*, 3> ChannelSelect{};
    QCheckBox* chkCheck = nullptr;
    std::array<QGroupBox*, 1> Frame8{};  // TOTAL
    QPushButton* SetParameter = nullptr;
    QPushButton* ReadParameter = nullptr;
    QPushButton* SaveParameter = nullptr;

    // Unit labels: totalizer unit (Label2 1 and 10), "[msec]" (Label2 3), "[sec]" (Label3 0),
    // heat-total unit (HSekisanlbl).
    std::array<QLabel*, 11> Label2{};
    std::array<QLabel*, 1> Label3{};
    std::array<QLabel*, 2> HSekisanlbl{};

    // The page's copy of the last model answer: 1, 2, 3, or -1 for none; 0 before the first.
    qint32 ChannelCount = 0;

    const item_model::Bound& Field(totalizer_items::Item item) const { return items_[item]; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;

private:
    // Layout (totalizer_layout.cpp)
    void BuildControls();
    QGroupBox* BuildItemFrame();
    void ConnectHandlers();
    QList<QWidget*> SequenceControls() const;

    // Item rules
    void ItemCheck_Click(totalizer_items::Item item);
    void MODECombo_Click();
    void chkCheck_Click();
    void ChannelSelect_Click(int index);
    void SelectSavedChannel();
    void UpdateChannelOptions();
    void RebuildUnitList();
    void UpdateHeatItems();
    void SetItemsUsable(const std::vector<totalizer_items::Item>& items, bool usable);
    // The totalizer unit of `channel` in its two labels.
    void ShowTotalLabels(int channel);
    void ShowHeatLabels();

    // Set and Read
    int Channel() const;
    bool ChannelAvailable() const;
    void ReadBlocks();
    struct ReadState;
    void ReadTotalBlock(ReadState& state);
    void ReadHeatBlock();
    void ShowUnitCode(int code, ReadState& state);
    void ShowTotalUnit(const item_model::Bound& bound, ReadState& state);

    settings_page::SettingsPage helper_;
    std::vector<item_model::Bound> items_;  // write order
};
