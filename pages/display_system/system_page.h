#pragma once
// The system page: the instrument-wide settings (display language, unit system, operation
// mode, the measurement set-up with the analog-output sources, ID number and, for users of the
// highest level, the model code), the version texts, the choice of the all-settings
// export and the memory initialisation.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>
#include <utility>

#include "pages/common/settings_page.h"
#include "platform/forms.h"

class Form6 : public forms::DefaultForm<Form6>, public forms::ActivePage {
    Q_OBJECT

public:
    Form6();

    // The three text boxes the tick-all box switches: ID number, export file name, model code.
    void Text_Box_Enable();
    void Text_Box_Able();

    // Saved page values into the controls, and the controls into the saved values.
    void SetteiHannei();
    void Taihi_Form6();

    void Form_Activate() override;
    void Form_Deactivate() override;

    void SetParameter_Click();
    void ReadParameter_Click();
    void SaveParameter_Click();
    void CommandMemoryInit_Click();

    QCheckBox* chkCheck = nullptr;
    QCheckBox* LANGUAGE = nullptr;
    QComboBox* LANGUAGECombo = nullptr;
    QCheckBox* UNIT_SYSTEM = nullptr;
    QComboBox* UNIT_SYSTEMCombo = nullptr;
    QCheckBox* SYSTEM_MODECheck = nullptr;
    QComboBox* SYSTEM_MODECombo = nullptr;
    QCheckBox* MEASUREMENT_MODECheck = nullptr;
    QComboBox* MEASUREMENT_MODECombo = nullptr;
    QCheckBox* CALCULATIONCheck = nullptr;
    QComboBox* CALCULATIONCombo = nullptr;
    QCheckBox* A01_OUT_SOURCE = nullptr;
    QComboBox* A01_OUT_SOURCECombo = nullptr;
    QCheckBox* A02_OUT_SOURCE = nullptr;
    QComboBox* A02_OUT_SOURCECombo = nullptr;
    QCheckBox* IDNUM_CONFIGCheck = nullptr;
    QLineEdit* IDNUM_CONFIGText = nullptr;
    QCheckBox* SPEC = nullptr;
    QLineEdit* SPEC_Text = nullptr;
    QCheckBox* chkVersionInfo = nullptr;
    QLineEdit* CONTROL_BOARDText = nullptr;
    QLineEdit* txtType = nullptr;
    QCheckBox* Read_All_Set_Data = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* FileName = nullptr;
    QPushButton* Save_As = nullptr;
    QLabel* LabelMemoryInit = nullptr;
    QPushButton* CommandMemoryInit = nullptr;
    QPushButton* SetParameter = nullptr;
    QPushButton* ReadParameter = nullptr;
    QPushButton* SaveParameter = nullptr;
    // 0 to 5 the single items' frames, 6 MEASURE SETUP, 7 the AO sources.
    std::array<QGroupBox*, 8> Frame8{};
    // Element 7 alone: the SPEC item (the model code).
    std::array<QGroupBox*, 8> FrameSiyou{};

    // The last model answer: 1, 2, 3, or -1 for none.
    qint32 ChannelCount = 0;
    // The measurement mode the output-source lists were last built for; -1 for none.
    qint16 LastMeasureMode = -1;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;

private:
    // Layout (system_layout.cpp)
    void BuildControls();
    QGroupBox* BuildFrame(int element, const QList<QWidget*>& row);
    QGroupBox* BuildPairFrame(int element, const std::array<std::pair<QCheckBox*, QComboBox*>, 2>& items);
    void ConnectHandlers();
    QList<QWidget*> SequenceControls() const;

    // Item rules
    void ListItem_Click(QCheckBox* item, QComboBox* list);
    void MEASUREMENT_MODECheck_Click();
    void MEASUREMENT_MODECombo_Click();
    void CALCULATIONCheck_Click();
    void Read_All_Set_Data_Click();
    void chkCheck_Click();
    void OfferCalculation();
    void MeasureSetup_Enable(bool flag);
    void SubSetAOSourceList();
    static void FillSources(QComboBox* list, const QList<int>& sources);
    void IDNUM_CONFIGText_LostFocus();
    void SPEC_Text_LostFocus();

    // Set and Read (system_exchange.cpp)
    bool AnyItemTicked() const;
    settings_page::ItemWrite ListWrite(QCheckBox* item, QComboBox* list, int address, bool fullModelOnly) const;
    settings_page::ItemWrite SourceWrite(QCheckBox* item, QComboBox* list, int address) const;
    settings_page::ItemWrite IdNumberWrite() const;
    settings_page::ItemWrite QueryModelFirst();
    settings_page::ItemWrite SpecificationWrite();
    QList<settings_page::SetItem> SetItems();
    bool WriteSpecification(quint16 code);
    void ReadBlocks();
    void ReadUnitLanguageId();
    void ShowUnitSystem(qint32 code);
    void ShowLanguage(qint32 code);
    void ReadVersionTexts();
    static bool ReadListChoice(QComboBox* list, int address);
    void ReadSource(QComboBox* list, int address);
    void RunExport();
    void Save_As_Click();

    settings_page::SettingsPage helper_;
    std::optional<quint16> specificationCode_;  // the code of the Set that runs; none when it does not fit
    bool specificationChanged_ = false;         // that Set ended with the instrument's restart
    QString lastExportFile_;                    // the save dialog's last choice while the page is loaded
};
