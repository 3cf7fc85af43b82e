#pragma once
// The error-status (RAS) page: the status word of each channel bit by bit, each bit beside the
// error category it stands for, read by its one command READ.

#include <QLabel>
#include <QPushButton>

#include "pages/common/settings_page.h"
#include "platform/forms.h"
#include "platform/grid.h"

class Form8 : public forms::DefaultForm<Form8>, public forms::ActivePage {
    Q_OBJECT

public:
    Form8();

    void Form_Activate() override;
    void Form_Deactivate() override;

    void RASReadParameter_Click();

    // Grid rows 1 to 16 show bits 15 to 0; row 0 holds the headings.
    static constexpr int kBitRows = 16;
    static constexpr int kCategoryColumn = 3;

    QLabel* LabelRAS = nullptr;
    QPushButton* RASReadParameter = nullptr;
    grid::Grid* MSFlexGrid1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;

private:
    // The layout of the channel columns for the model answer: one channel or three.
    void ShowChannelColumns(bool allChannels);
    // Reads the status word of channel `column` (0 CH1, 1 CH2, 2 CH3) into its column; a failed
    // read empties the column and adds "CHn: failure" to `failures`.
    void ReadChannel(int column, QStringList& failures);
    void FillBits(int column, quint16 word);
    void ClearBits(int column);

    settings_page::SettingsPage helper_;
};
