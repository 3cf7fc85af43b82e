#pragma once
// The display page: what each of the instrument's two display lines shows (item, channel,
// decimal point) and how its LCD back-light behaves (ON, or OFF after a lights-out time).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <array>

#include "pages/common/settings_page.h"
#include "pages/display_system/display_items.h"
#include "platform/forms.h"

class Form5 : public forms::DefaultForm<Form5>, public forms::ActivePage {
    Q_OBJECT

public:
    Form5();

    // The page's text tables in the current language: the sixteen item texts, the seven
    // decimal-point patterns, the three channel names.
    void SubGetSelectForm5();
    void SubGetUnitForm5();
    void SubGetCHForm5();

    // Saved page values into the controls, and the controls into the saved values.
    void SetteiHannei();
    void Taihi_Form5();

    void Form_Activate() override;
    void Form_Deactivate() override;

    void SetParameter_Click();
    void ReadParameter_Click();
    void SaveParameter_Click();

    std::array<QGroupBox*, 2> Frame8{};  // DISPLAY 1, DISPLAY 2
    QCheckBox* Selection1 = nullptr;
    QCheckBox* Selection2 = nullptr;
    QComboBox* Selection1Combo = nullptr;
    QComboBox* Selection2Combo = nullptr;
    QComboBox* CHCombo1 = nullptr;
    QComboBox* CHCombo2 = nullptr;
    QCheckBox* Flow_Unit1 = nullptr;
    QCheckBox* Flow_Unit2 = nullptr;
    QComboBox* Flow_Unit1Combo = nullptr;
    QComboBox* Flow_Unit2Combo = nullptr;
    QCheckBox* LCD_Check = nullptr;
    std::array<QRadioButton*, 2> optLCD{};  // ON, OFF
    QComboBox* cmbLCD_Time = nullptr;
    QLabel* lblLCD_Time = nullptr;
    QLabel* lblTimeUnit = nullptr;
    QCheckBox* chkCheck = nullptr;
    QPushButton* SetParameter = nullptr;
    QPushButton* ReadParameter = nullptr;
    QPushButton* SaveParameter = nullptr;
    QPushButton* cmdBase_Bttn = nullptr;

    // The page's copy of the last model answer: 1, 2, 3, -1 for none, 0 before the first.
    qint32 ChannelCount = 0;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;

private:
    // The controls of one display line.
    struct Display {
        QCheckBox* item;
        QComboBox* itemList;
        QComboBox* channel;
        QCheckBox* point;
        QComboBox* pointList;
        display_items::ListKind kind = display_items::ListKind::Full;
    };

    // Layout (display_layout.cpp)
    void BuildControls();
    QGroupBox* BuildDisplayFrame(int display, QWidget* parent);
    QLayout* BuildBacklightRow(QWidget* parent);
    void ConnectHandlers();

    // Item rules
    void SubSetLCDTimeForm5();
    void chkCheck_Click();
    void Selection_Click(int display);
    void CHCombo_Click(int display);
    void SelectionCombo_Click(int display);
    void Flow_Unit_Click(int display);
    void LCD_Check_Click();
    void optLCD_Click();
    void RebuildItemList(int display, display_items::Rebuild why);
    void FillItemList(int display);
    int ItemCode(int display) const;
    void ChooseBacklight(int mode);
    QList<QCheckBox*> ItemBoxes() const;
    QList<QWidget*> SequenceControls() const;

    // Set and Read (display_exchange.cpp)
    QList<settings_page::SetItem> SetItems();
    settings_page::ItemWrite ChannelWrite(int display) const;
    settings_page::ItemWrite ItemWrite(int display) const;
    settings_page::ItemWrite PointWrite(int display) const;
    settings_page::ItemWrite BacklightWrite() const;
    void ReadBlocks();
    void ShowChoice(QComboBox* list, int entry, const QString& caption);
    void NoteOutOfRange(const QString& caption);

    QStringList itemTexts_;
    QStringList pointTexts_;
    QStringList channelTexts_;
    std::array<Display, 2> displays_{};
    settings_page::SettingsPage helper_;
};
