#pragma once
// The maintenance page: the analog outputs' calibration and output checks, the contact output
// checks, the supply and return temperatures and test mode, driven with Setting, READ, Save and
// TEST Cancel. Its values are put aside on every deactivation into values of its own, which no
// parameter file holds.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "pages/common/settings_page.h"
#include "platform/forms.h"
#include "platform/updown.h"

// The page's values put aside at its last deactivation, for the whole run.
inline QString Pag_Form7_ADJUSTMENTCombo;
inline QString Pag_Form7_ADJUSTMENText_4mA;
inline QString Pag_Form7_ADJUSTMENText_20mA;
inline QString Pag_Form7_AO_DEFINITIONText;
inline QString Pag_Form7_ADJUSTMENTCombo2;
inline QString Pag_Form7_ADJUSTMENText2_4mA;
inline QString Pag_Form7_ADJUSTMENText2_20mA;
inline QString Pag_Form7_AO2_DEFINITIONText;
inline QString Pag_Form7_OUTPUT_DOCombo;
inline QString Pag_Form7_SEKISAN_PULSEText;
inline QString Pag_Form7_OUTPUT_DO2_FREQUENCYtxt;
inline QString Pag_Form7_INPUT_DATAText;
inline QString Pag_Form7_TRACKING_TIMEText;
inline QString Pag_Form7_CONFIRM_TStxt;
inline QString Pag_Form7_CONFIRM_TRtxt;

class Form7 : public forms::DefaultForm<Form7>, public forms::ActivePage {
    Q_OBJECT

public:
    Form7();

    void Form_Activate() override;
    void Form_Deactivate() override;

    void Taihi_Form7();
    void SetteiHannei_Form7();
    void Text_Box_Able();
    void AO1_Adj_Enable();
    void AO2_Adj_Enable();

    void SetParameter_Click();
    void ReadParameter_Click();
    void SaveParameter_Click();
    void ReleaseParameter_Click();

    // One analog output's controls; AO1 and AO2 follow the same rules.
    struct AnalogOutput {
        QGroupBox* frame = nullptr;
        QCheckBox* check = nullptr;
        QRadioButton* adjustment = nullptr;
        QComboBox* point = nullptr;
        QLineEdit* adjustmentText = nullptr;
        updown::UpDown* adjustmentSpin = nullptr;
        QRadioButton* definition = nullptr;
        QLineEdit* definitionText = nullptr;
        updown::UpDown* definitionSpin = nullptr;
        std::array<QString, 2> kept;  // the calibration values of the 4 mA and 20 mA points
    };
    AnalogOutput AO1;
    AnalogOutput AO2;

    QGroupBox* AO_DEFINITIONFrame = nullptr;
    QCheckBox* AO_Check = nullptr;
    QRadioButton* ADJUSTMENT = nullptr;
    QComboBox* ADJUSTMENTCombo = nullptr;
    QLineEdit* ADJUSTMENText = nullptr;
    updown::UpDown* UpDown1 = nullptr;
    QRadioButton* AO_DEFINITIONCheck = nullptr;
    QLineEdit* AO_DEFINITIONText = nullptr;
    updown::UpDown* UpDown2 = nullptr;

    QGroupBox* Frame10 = nullptr;
    QCheckBox* AO2_Check = nullptr;
    QRadioButton* ADJUSTMENT2 = nullptr;
    QComboBox* ADJUSTMENTCombo2 = nullptr;
    QLineEdit* ADJUSTMENText2 = nullptr;
    updown::UpDown* UpDown3 = nullptr;
    QRadioButton* AO2_DEFINITIONCheck = nullptr;
    QLineEdit* AO2_DEFINITIONText = nullptr;
    updown::UpDown* UpDown4 = nullptr;

    QGroupBox* Frame4 = nullptr;
    QCheckBox* chkDO = nullptr;
    QRadioButton* OUTPUT_DOOption = nullptr;
    QComboBox* OUTPUT_DOCombo = nullptr;
    QRadioButton* SEKISAN_PULSEOption = nullptr;
    QLineEdit* SEKISAN_PULSEText = nullptr;
    QLabel* lblPulseUnit = nullptr;
    QRadioButton* OUTPUT_DO2_FREQUENCYCheck = nullptr;  // never shown
    QGroupBox* Frame5 = nullptr;                        // never shown
    QLineEdit* OUTPUT_DO2_FREQUENCYtxt = nullptr;
    QLabel* lblHz = nullptr;

    QGroupBox* Frame6 = nullptr;
    QCheckBox* TEMPCheck = nullptr;
    QRadioButton* CONFIRM_TSCheck = nullptr;
    QLineEdit* CONFIRM_TStxt = nullptr;
    QRadioButton* CONFIRM_TRCheck = nullptr;
    QLineEdit* CONFIRM_TRtxt = nullptr;
    std::array<QLabel*, 2> lbldegreeUnit{};

    QGroupBox* Frame8 = nullptr;
    QCheckBox* TEST_MODECheck = nullptr;
    QLineEdit* INPUT_DATAText = nullptr;
    QLineEdit* TRACKING_TIMEText = nullptr;
    std::array<QLabel*, 9> Label8{};      // elements 5 to 8: input data, [%], tracking time, [sec]
    std::array<QLabel*, 4> fixedUnits{};  // "[mA]" and "[%]" of each output

    QPushButton* SetParameter = nullptr;
    QPushButton* ReadParameter = nullptr;
    QPushButton* SaveParameter = nullptr;
    QPushButton* ReleaseParameter = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;

private:
    // Layout (maintenance_layout.cpp)
    void BuildControls();
    QGroupBox* BuildOutputFrame(AnalogOutput& output, const char* frame, const char* check, const char* adjustment,
                                const char* point, const char* adjustmentText, const char* adjustmentSpin,
                                const char* definition, const char* definitionText, const char* definitionSpin,
                                int unitIndex);
    QGroupBox* BuildContactFrame();
    QGroupBox* BuildTemperatureFrame();
    QGroupBox* BuildTestModeFrame();
    void ConnectHandlers();
    void ConnectOutput(AnalogOutput& output, AnalogOutput& other);

    // Rules of an analog output
    void Output_Check_Click(AnalogOutput& output, AnalogOutput& other);
    void EnableOutputControls(AnalogOutput& output);
    void Output_Adjustment_Click(AnalogOutput& output);
    void Output_Definition_Click(AnalogOutput& output, const AnalogOutput& other);
    void Output_Point_Click(AnalogOutput& output);
    void Output_Adj_Enable(AnalogOutput& output);
    void Output_AdjustmentSpin_Click(AnalogOutput& output);
    void Output_DefinitionSpin_Click(AnalogOutput& output, AnalogOutput& other);
    void Output_DefinitionText_LostFocus(AnalogOutput& output, AnalogOutput& other);
    static void CopyCheckText(const AnalogOutput& from, AnalogOutput& to);

    void chkDO_Click();
    void ContactOption_Click();
    void TEMPCheck_Click();
    void TemperatureOption_Click();
    void TEST_MODECheck_Click();
    void ApplyModelRule();

    // Commands (maintenance_commands.cpp)
    QList<settings_page::SetItem> SetItems() const;
    void ReadBlocks();
    void ReadCalibration(AnalogOutput& output, int address);
    void ReadOutputChecks(bool fullModel);
    void ReadTemperature();
    // A failed block's boxes are emptied, so that they never show an earlier read as this one.
    void NoteFailedBlock(const QList<QLineEdit*>& boxes);

    QList<QWidget*> CommandButtons() const;

    settings_page::SettingsPage helper_;
    // The put-aside values are shown again only when they are newer than the fields: a page
    // hidden by its own button was not deactivated, and its fields hold what the user typed.
    bool restorePending_ = true;
};
