#pragma once
// The process-value page: two chosen values of up to 31 stations on one RS-485 line, polled
// once per cycle, shown side by side (one row per station) and logged. The page stays open
// behind other pages while its run goes on.
//
// A run is a small state machine: Idle, Starting (checks and unit reads behind the wait
// dialog), Running (the cycle timer, and the sweep timer during a sweep), Stopping (Stop was
// pressed; the sweep under way completes). START stays disabled until a stopping run has
// ended, and closing the page ends the run at once.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <array>
#include <optional>

#include "core/input_lock.h"
#include "pages/common/monitoring_run.h"
#include "pages/common/settings_page.h"
#include "pages/trend/frmwait.h"
#include "pages/trend/log_file.h"
#include "pages/trend/process_value_rules.h"
#include "pages/trend/process_value_station.h"
#include "platform/forms.h"

class Form12 : public forms::DefaultForm<Form12>, public forms::ActivePage {
    Q_OBJECT

public:
    static constexpr int kStations = process_value_rules::kStations;
    enum class RunState { Idle, Starting, Running, Stopping };

    Form12();

    void Form_Activate() override;
    void Form_Deactivate() override;

    // Button states: 0 load, 1 log file chosen, 2 unit reads done, 3 stop; others change nothing.
    void Set_ButtonState(qint16 mode);
    void Enable_Settings();
    void Disable_Settings();

    // ---- The run (process_value_run.cpp) --------------------------------------------------------
    void cmdStart_Click();
    void cmdStop_Click();
    void CycleTimer_Timer();
    void FixTimer_Timer();
    void Start_Sweep();
    RunState State() const { return state_; }
    // How long the last completed sweep took, from its first read to its log row.
    qint64 LastSweepMs() const { return lastSweepMs_; }

    // ---- Station reads and displays -------------------------------------------------------------
    void Read_StationData(int channel);
    void Read_StationHeat(int channel);
    void Show_Display1() { ShowDisplay(0); }
    void Show_Display2() { ShowDisplay(1); }

    // ---- The log (process_value_log_file.cpp) ---------------------------------------------------
    void cmdSaveCSV_Click();
    void CSV_WritePvHeader(const QString& file);
    void CSV_WritePv(const QString& file);

    // Panel 1 of the page's status bar: the date and time, a blank and the message.
    void SetStatusText(const QString& message);

    // ---- Controls -----------------------------------------------------------------------------
    QGroupBox* frmSetting = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdSaveCSV = nullptr;
    QLabel* lblDisp1 = nullptr;
    QLabel* lblDisp2 = nullptr;
    QLabel* lblCycle = nullptr;
    QLineEdit* txtCycle = nullptr;
    QLabel* lblSec = nullptr;
    QComboBox* CH_Combo1 = nullptr;
    QComboBox* CH_Combo2 = nullptr;
    QComboBox* cmbDisp1 = nullptr;
    QComboBox* cmbDisp2 = nullptr;
    std::array<QCheckBox*, kStations> chkStationNo{};
    QCheckBox* chkCheck = nullptr;
    std::array<QLineEdit*, kStations> txtDisp1{};
    std::array<QLineEdit*, kStations> txtDisp2{};
    QStatusBar* StatusBar2 = nullptr;
    std::array<QLabel*, 3> StatusPanels{};  // status line, display language, unit system
    QTimer* FixTimer = nullptr;
    QPointer<frmWait> WaitDialog;  // shown by Start while it reads the stations' units

    // ---- State --------------------------------------------------------------------------------
    QStringList PvItemNames;
    QStringList PvChNames;
    qint32 ChannelCount = 0;
    // Remembered list indexes of each display (0 display 1, 1 display 2); -1 nothing chosen.
    std::array<qint16, 2> PvSelCh{-1, -1};
    std::array<qint16, 2> PvSelItem{-1, -1};
    QString PvLogFile;
    qint32 TrendRowCount = 0;
    process_value_station::ProcessValueRun PvRun;
    qint32 PvSweepIndex = 0;
    qint32 PvCycleLimitMs = 0;
    qint32 PvElapsedMs = 0;
    bool PvStepBusy = false;

    MonitoringRun* Run() { return &run_; }

    // Room for a scroll bar each way besides the controls, so that a frame shown at this size
    // shows them whole without scrolling where the page area has room.
    QSize sizeHint() const override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;

private:
    // Layout (process_value_layout.cpp)
    void BuildControls();
    QWidget* BuildSettingFrame();
    QLayout* BuildButtons();
    QWidget* BuildStationColumns();
    void BuildStatusBar();

    void ConnectHandlers();
    QComboBox* ChannelList(int display) const { return display == 0 ? CH_Combo1 : CH_Combo2; }
    QComboBox* ItemList(int display) const { return display == 0 ? cmbDisp1 : cmbDisp2; }
    const std::array<QLineEdit*, kStations>& DisplayBoxes(int display) const {
        return display == 0 ? txtDisp1 : txtDisp2;
    }
    void SetTexts();
    void QueryModel();
    void FillItemList(int display);
    void ChannelClick(int display);
    void ItemClick(int display);
    void SelectEntry(QComboBox* list, int index);
    void chkCheck_Click();
    void txtCycle_LostFocus();
    void ShowPanels();
    QList<QWidget*> SettingControls() const;

    // The run (process_value_run.cpp)
    bool StartChecksPass(QList<qint32>& stations);
    bool ReadUnits();
    void ReadStationUnits(int k);
    void ClearDisplays();
    void TakeDisplayChoice();
    void EndStart(RunState next);
    void EndRun();
    void CloseWaitDialog();
    bool ReadBlock(int channel, bool heat);
    void ShowDisplay(int display);
    void ShowField(QLineEdit* box, const process_value_station::ChannelValues& values, int item);

    // The log (process_value_log_file.cpp)
    void BeginLog();

    settings_page::SettingsPage helper_;
    MonitoringRun run_;
    RunState state_ = RunState::Idle;
    // The input lock of a run, from Start to the run's end.
    std::optional<InputLock> settingsLock_;
    // The page was closed while Start read the units: the reads stop at the next one and the
    // run ends there, once the link is free.
    bool closedWhileStarting_ = false;
    qint64 sweepStartedMs_ = 0;
    qint64 lastSweepMs_ = 0;
    log_file::Writer logWriter_;
};

// The PV button's handler: loads the page on first use, shows it and brings it to the front.
void C08_PV_FrmInit();
