#pragma once
// The status-output page: one contact output at a time (DO1 to DO4), its function, the channel
// it watches, the function's parameters and its contact action.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <array>
#include <optional>

#include "core/register_block.h"
#include "pages/common/settings_page.h"
#include "pages/output/status_output_items.h"
#include "platform/forms.h"

class Form4 : public forms::DefaultForm<Form4>, public forms::ActivePage {
    Q_OBJECT

public:
    Form4();

    // Saved page values into the controls, and the controls into the saved values.
    void SetteiHannei();
    void Taihi_Form4();

    void Form_Activate() override;
    void Form_Deactivate() override;

    void SetParameter_Click();
    void ReadParameter_Click();
    void SaveParameter_Click();

    // The unit labels as a fresh opening shows them: the flow-switch limits in the velocity
    // unit while the channel's range kind is VELOCITY.
    void ShowUnitLabels();
    // The four unit-name tables of the current unit system.
    static void FillUnitNameTables();

    std::array<QRadioButton*, 4> DigitalOutputSelect{};
    QLabel* Label4 = nullptr;
    std::array<QGroupBox*, 1> Frame8{};
    QCheckBox* SELECT_Check = nullptr;
    QComboBox* CH_Combo = nullptr;
    QComboBox* OUTPUT_DO_1Combo = nullptr;
    std::array<QLabel*, 1> LabelAlarm{};
    QComboBox* DO1_AlarmCombo = nullptr;
    QLabel* LabelRyuryoSW = nullptr;
    QRadioButton* optDO1FlowSWHigh = nullptr;
    QRadioButton* optDO1FlowSWLow = nullptr;
    std::array<QLineEdit*, 2> DO1_RyuryoText{};
    std::array<QLabel*, 2> LabelRyuryoUnit{};
    QLabel* LabelSekisanSW = nullptr;
    QLineEdit* DO1_SekisanText = nullptr;
    QLabel* LabelSekisanUnit = nullptr;
    QLabel* LabelHRyuryoSW = nullptr;
    QRadioButton* optFLOW_SWITCH_T_HIGH = nullptr;
    QRadioButton* optFLOW_SWITCH_T_LOW = nullptr;
    std::array<QLineEdit*, 2> H_RyuryoText{};
    std::array<QLabel*, 2> LabelHRyuryoUnit{};
    QLabel* LabelHSekisanSW = nullptr;
    QLineEdit* H_TOTALText = nullptr;
    QLabel* LabelHSekisanUnit = nullptr;
    QCheckBox* MODE_DO_1 = nullptr;
    QComboBox* MODE_DO_1Combo = nullptr;
    QCheckBox* chkCheck = nullptr;
    QPushButton* SetParameter = nullptr;
    QPushButton* ReadParameter = nullptr;
    QPushButton* SaveParameter = nullptr;

    // The last model answer the page obtained: 1, 2, 3, -1 for none, 0 before the first.
    qint32 ChannelCount = 0;
    // DO2 was the last output chosen: leaving it takes "RESERVE" out of the function list.
    bool Do2Selected = false;

    // The twenty-two controls of the output's function parameters.
    QList<QWidget*> ParameterControls() const;
    // The six value boxes.
    QList<QLineEdit*> ValueBoxes() const;

    // The chosen option of a side pair (kHigh, kLow), none when neither is chosen.
    static std::optional<int> ChosenSide(const QButtonGroup& group);
    // Chooses one option of a side pair, or neither; a newly chosen option runs its rule.
    static void ChooseSide(QButtonGroup& group, std::optional<int> side);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;

private:
    // Layout (status_output_layout.cpp)
    void BuildControls();
    QGroupBox* BuildOutputFrame(QWidget* body);
    void ConnectHandlers();
    QList<QWidget*> SequenceControls() const;

    // Rules (status_output_page.cpp)
    void chkCheck_Click();
    void SELECT_Check_Click();
    void MODE_DO_1_Click();
    void DigitalOutputSelect_Click(int index);
    void CH_Combo_Click();
    void OUTPUT_DO_1Combo_Click();
    void FlowSide_Click(int side);
    void EnergySide_Click(int side);
    void ChooseOutput(int output);
    void FitFunctionList(bool energyOffered);
    void ResizeFunctionList(int count);
    void SetChannelFromModel();
    void ApplySavedCaptions();
    int Output() const;
    int Channel() const;
    // The units of `channel` (0 CH1 .. 2 CH3) in brackets.
    QString FlowCaption(int channel) const;
    QString RangeCaption(int channel) const;
    QString TotalCaption(int channel) const;
    QString HeatFlowCaption() const;
    QString HeatTotalCaption() const;

    // Set and Read (status_output_exchange.cpp)
    QList<settings_page::SetItem> Writes() const;
    bool OutputWritable() const;
    bool FunctionWritten(int function) const;
    int ChosenFunction() const;
    void ReadBlocks();
    int ReadChannel(int output, int listed);
    void ReadUnitRegisters(int channel);
    void ShowOutput(const RegisterBlock& block, int base, int channel);
    void ShowEnergySwitches(const RegisterBlock& block, int base);
    void ShowCode(QComboBox* list, int code, int captionId);
    void ShowValue(QLineEdit* box, const RegisterBlock& block, int address, int captionId);
    void NoteOutOfRange(int captionId);

    settings_page::SettingsPage helper_;
    QButtonGroup outputGroup_;
    QButtonGroup flowSideGroup_;
    QButtonGroup energySideGroup_;
    QStringList functionTexts_;  // codes 0 to 18, kept to put the energy functions back
};
