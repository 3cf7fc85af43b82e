#pragma once
// The serial settings dialog: port, transfer method, station number, speed, parity, stop bits
// and retry count. Setting reopens the port with the choice, proves the connection, reads
// the units again and stores the choice in the program folder's configuration file; when that
// write fails it says so and stays open. The main window stays disabled while the dialog is loaded.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms.h"
#include "platform/updown.h"

class FrmCSet : public forms::DefaultDialog<FrmCSet> {
    Q_OBJECT

public:
    FrmCSet();

    // The title, the dialog's font and the captions and fonts of the labels and buttons.
    void SetCaptions();
    // Fills the six lists and selects the settings in force.
    void table_setup();
    // Opens the port if needed, reads the unit system and the display language and shows them
    // in the main window's status bar; false when the port or the instrument failed.
    bool ReadSytem();

    QComboBox* PortNo = nullptr;
    QComboBox* TransMethod = nullptr;
    QLineEdit* StaitionNo = nullptr;
    updown::UpDown* StaitionNoUpDown = nullptr;  // without a box: the handlers step the station
    QComboBox* Speed = nullptr;
    QComboBox* Parity = nullptr;
    QComboBox* StopBit = nullptr;
    QComboBox* RetryNo = nullptr;
    QPushButton* Command1 = nullptr;  // Setting
    QPushButton* Command2 = nullptr;  // Cancel
    QLabel* Label1 = nullptr;         // port
    QLabel* Label10 = nullptr;        // transfer method
    QLabel* Label11 = nullptr;        // station
    QLabel* Label12 = nullptr;        // speed
    QLabel* Label13 = nullptr;        // parity
    QLabel* Label14 = nullptr;        // stop bits
    QLabel* Label8 = nullptr;         // retries

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildLayout();
    void ConnectHandlers();

    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void PortNo_Click();
    void TransMethod_Click();
    void Speed_Click();
    void Parity_Click();
    void StaitionNo_LostFocus();
    void StaitionNoUpDown_UpClick();
    void StaitionNoUpDown_DownClick();

    bool IsRs232c() const;
    void ShowStation(const QString& text, bool enabled);
    void StepStation(int step);
    void StoreSettings();
    void ReadUnitsAgain();
    bool ApplySettings();
    void ReportCommFailure(const QString& title);
};
