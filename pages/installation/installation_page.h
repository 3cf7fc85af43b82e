#pragma once
// The installation page: on its first tab the pipe, lining, fluid and sensor settings of CH1
// or CH2, the sensor spacing the instrument computes from them, and the zero adjustment; its
// second tab holds the instrument-wide energy-mode settings.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <functional>
#include <vector>

#include "core/register_block.h"
#include "pages/common/item_model.h"
#include "pages/common/settings_page.h"
#include "pages/installation/installation_items.h"
#include "platform/forms.h"

class QGridLayout;

class Form10 : public forms::DefaultForm<Form10>, public forms::ActivePage {
    Q_OBJECT

public:
    Form10();

    // Item tests: a ticked and enabled item of the process tab.
    bool Check_On() const;
    // Tick-all of the process items (1 ticks, anything else unticks), then the text boxes.
    void All_OnOff(int state);
    // The always-available boxes, and the dependent ones whose item is available.
    void Text_Box_Enable();
    void Text_Box_Able();

    // Item tests and tick-all of the energy tab (1 ticks, anything else unticks).
    bool Check_On_Heat() const;
    void All_OnOff_Netsuryou(int state);

    // Saved page values into the fields, and the fields into the saved values.
    void SetteiHannei();
    void Taihi_Form10();

    void Form_Activate() override;
    void Form_Deactivate() override;

    void SetParameter_Click();
    void ReadParameter_Click();
    void SaveParameter_Click();
    void SetParameterHeat_Click();
    void ReadParameterHeat_Click();
    void SaveParameterHeat_Click();
    void CmdBtnClear_Click();
    void CmdBtnAdjust_Click();

    QTabWidget* SetParameter2 = nullptr;

    // Tab INSTALLATION SETUP
    QLabel* lblChannel = nullptr;
    std::array<QRadioButton*, 2> ChannelSelect{};
    QCheckBox* chkCheck = nullptr;
    std::array<QGroupBox*, 4> Frame8{};  // PIPE, UNIT, ENERGY MODE, ZERO ADJUSTMENT
    QGroupBox* fraSensor = nullptr;
    QPushButton* CmdBtnClear = nullptr;
    QPushButton* CmdBtnAdjust = nullptr;
    QPushButton* SetParameter = nullptr;
    QPushButton* ReadParameter = nullptr;
    QPushButton* SaveParameter = nullptr;

    QCheckBox* SENSOR_SPACINGCheck = nullptr;
    QLineEdit* SENSOR_SPACINGText = nullptr;
    QLineEdit* SENSOR_SPACING2Text = nullptr;
    QCheckBox* OUTER_DIAMETER = nullptr;
    QLineEdit* OUTER_DIAMETERText = nullptr;
    QCheckBox* PIPE_MATERIAL = nullptr;
    QComboBox* PIPE_MATERIALCombo = nullptr;
    QCheckBox* TRANS_FREQUENCY = nullptr;  // the pipe's sound velocity
    QLineEdit* TRANS_FREQUENCYText = nullptr;
    QCheckBox* WALL_THICKNESS = nullptr;
    QLineEdit* WALL_THICKNESSText = nullptr;
    QCheckBox* KIND_OF_FLUID = nullptr;
    QComboBox* KIND_OF_FLUIDCombo = nullptr;
    QCheckBox* FLUID_S_V = nullptr;
    QLineEdit* FLUID_S_VText = nullptr;
    QCheckBox* LINING_MATERIAL = nullptr;
    QComboBox* LINING_MATERIALCombo = nullptr;
    QCheckBox* LINING_S_V = nullptr;
    QLineEdit* LINING_S_VText = nullptr;
    QCheckBox* LINING_THICKNESS = nullptr;
    QLineEdit* LINING_THICKNESSText = nullptr;
    QCheckBox* VISCOSITY = nullptr;
    QLineEdit* VISCOSITYText = nullptr;
    QCheckBox* SENSOR_MOUNT = nullptr;
    QComboBox* SENSOR_MOUNTCombo = nullptr;
    QCheckBox* SENSOR_TYPE = nullptr;
    QComboBox* SENSOR_TYPECombo = nullptr;

    // Unit labels: length (Label8, Label2, Label5), velocity (Label1, Label12), viscosity
    // (Label3).
    std::array<QLabel*, 2> Label8{};
    std::array<QLabel*, 2> Label1{};
    std::array<QLabel*, 1> Label2{};
    std::array<QLabel*, 1> Label3{};
    std::array<QLabel*, 1> Label5{};
    std::array<QLabel*, 1> Label12{};

    // Tab ENERGY MODE
    QCheckBox* chkCheckHeat = nullptr;
    QPushButton* SetParameterHeat = nullptr;
    QPushButton* ReadParameterHeat = nullptr;
    QPushButton* SaveParameterHeat = nullptr;
    std::array<QLabel*, 6> lblTemp{};  // temperature unit
    std::array<QLabel*, 2> lblPer{};   // "[%]"
    std::array<QLabel*, 2> lblSec{};   // "[sec]"

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;

private:
    // Layout (installation_layout.cpp)
    void BuildControls();
    QWidget* BuildProcessTab();
    QWidget* BuildEnergyTab();
    QGroupBox* BuildPipeFrame();
    QGroupBox* BuildSensorFrame();
    QGroupBox* BuildZeroFrame();
    void AddItemRow(QGridLayout* grid, QCheckBox* check, QWidget* value, QLabel* unit = nullptr);
    static void PlaceItem(QGridLayout* grid, int row, int group, QCheckBox* check, QWidget* value, QLabel* unit);
    void BuildHeatItems();
    void ConnectHandlers();
    void ConnectHeatHandlers();

    // Item rules
    void ListItem_Click(QCheckBox* check, QComboBox* list);
    void NumericItem_Click(QCheckBox* check, QLineEdit* text);
    void PIPE_MATERIALCombo_Click();
    void KIND_OF_FLUIDCombo_Click();
    void LINING_MATERIALCombo_Click();
    static void MakeAvailable(QCheckBox* check, QLineEdit* text, bool available);
    void ChannelSelect_Click(int index);
    void chkCheck_Click();

    // Energy item rules: each check box's Click, the Click of the operation and source lists
    // (RUNCombo, SUPPLY_TEMPERATURECombo, RETURNER_TEMPERATURECombo) and each value box's
    // LostFocus.
    const item_model::Bound& Heat(installation_items::HeatItem item) const { return heatItems_[item]; }
    void HeatCheck_Click(installation_items::HeatItem item);
    void HeatChoice_Click(installation_items::HeatItem controller);
    void HeatText_LostFocus(installation_items::HeatItem item);
    void chkCheckHeat_Click();

    void ApplySavedCaptions();
    void Check_Channel();
    void UpdateEnergyTab();
    void SelectSavedChannel();
    int Bank() const;
    bool ChannelAvailable() const;

    void ReadProcessBlocks();
    void ShowProcessBlock(const RegisterBlock& block, const std::function<void()>& refreshUnits);
    void ShowSpacing(const RegisterBlock& block, const std::function<void()>& refreshUnits);
    void ShowUnit(const item_model::Bound& bound);
    void ZeroAdjust(int questionId, qint16 value);

    void ReadHeatBlock();
    void TakeOverUnit(installation_items::HeatItem item, int code);
    std::vector<const item_model::Bound*> HeatTransferOrder() const;

    QList<QCheckBox*> ProcessChecks() const;  // tick-all order
    QList<QWidget*> SequenceControls() const;

    settings_page::SettingsPage helper_;
    std::vector<item_model::Bound> processItems_;  // write order
    std::vector<item_model::Bound> heatItems_;     // table order
};
