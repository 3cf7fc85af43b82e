#pragma once
// The firmware download tool's window: writes the instrument's firmware modules from a
// folder's files, reads them back to compare and save them, and reads the firmware version.
// Its jobs run in a transfer thread (FirmwareLoader) while the window stays live, disabled
// but for the wait dialog.

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <array>

#include "platform/forms.h"

class FirmwareLoader;

class frmMaint_MAIN : public forms::DefaultForm<frmMaint_MAIN, QMainWindow> {
    Q_OBJECT

public:
    frmMaint_MAIN();
    ~frmMaint_MAIN() override;

    QAction* MENU_COMM = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QLabel*, 2> Label2{};
    QLineEdit* txtDown = nullptr;
    QPushButton* cmdFolder = nullptr;
    std::array<QCheckBox*, 4> chkModule{};
    std::array<QLabel*, 8> Label1{};
    std::array<QLineEdit*, 4> txtDL_Result{};
    QLineEdit* txtUp = nullptr;
    QPushButton* cmdUP = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> optSEL_UP{};
    std::array<QCheckBox*, 4> chkModule_up{};
    std::array<QLineEdit*, 4> txtResult{};
    QLineEdit* txtVer = nullptr;
    QPushButton* cmdEXE = nullptr;
    QPushButton* cmdQuit = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel1 = nullptr;

signals:
    // The window is being unloaded; whoever opened it may show itself again at once.
    void unloaded();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    QWidget* BuildDownloadTab();
    QWidget* BuildUploadTab();
    void ConnectLoader();

    void cmdEXE_Click();
    void cmdFolder_Click();
    void cmdUP_Click();
    void cmdQuit_Click();
    void MENU_COMM_Click();

    // The chosen folder; the empty text when the user cancelled.
    QString SelectFolder();
    bool DownloadExecute();
    bool UploadExecute();
    bool CheckFolder(const QString& folder);
    void EndJob();
    void EnableControls(bool on);

    void ShowWait(const QString& title, const QString& message, int maximum);
    void StepWait(int value, const QString& message);
    void CloseWait();
    void ShowModuleResult(int index, const QString& text, bool success);
    void ShowVersion(const QString& text, bool success);
    void ShowMessage(const QString& text, int style);

    QThread transferThread_;
    FirmwareLoader* loader_ = nullptr;
    bool jobRunning_ = false;
    std::array<QLineEdit*, 4>* resultCells_ = nullptr;  // the running job's cells
};
