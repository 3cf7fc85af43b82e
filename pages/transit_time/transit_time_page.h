#pragma once
// The transit-time page: a monitoring page that stays open behind the others. Its DETAILS tab
// reads, writes and stores the signal-detail settings of CH1 or CH2; the RECEIVED SIGNAL tab
// captures the received signal of a channel again and again and saves the kept waveforms; the
// CONDITION tab reads the operating information of both channels and saves it. The page writes
// its sequence texts into its own status bar.

#include <QButtonGroup>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <array>
#include <optional>

#include "core/input_lock.h"
#include "core/register_block.h"
#include "pages/common/controls.h"
#include "pages/common/settings_page.h"
#include "pages/transit_time/transit_time_condition.h"
#include "pages/transit_time/transit_time_items.h"
#include "pages/transit_time/transit_time_wave.h"
#include "platform/chart2d.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/updown.h"

// The channel of the RECEIVED SIGNAL tab, 0 CH1, 1 CH2: it outlives the page for the rest of
// the run but goes into no parameter file.
inline qint16 WaveChannel = 0;

class Form11 : public forms::DefaultForm<Form11>, public forms::ActivePage {
    Q_OBJECT

public:
    Form11();

    void Form_Activate() override;
    void Form_Deactivate() override;

    // Saved SIGDET values into the fields, and the fields into the saved values.
    void SetteiHannei();
    void Taihi_Form11();

    void SetParameter_Click();
    void ReadParameter_Click();
    void SaveParameter_Click();

    // The measurement method of the detail channel, or of `channel` (1 CH2, else CH1), as the
    // instrument answers it; kNoMethod when the port cannot be opened or the read fails.
    qint16 Read_Houshiki();
    qint16 Read_HoushikiCH(qint32 channel);

    // Enables the waveform kinds that suit a measurement method: the filters with methods 1
    // and 2, the correlation with method 0; a chosen kind that goes is replaced by U:RECEIVED
    // DATA. Any other code changes nothing more.
    void Set_SyusyuSyubetu(qint16 method);

    // RECEIVED SIGNAL: the acquisition run, which returns when the run has ended; Stop, which
    // only asks the run to end; Save As CSV.
    void ProfileStartButton_Click();
    void ProfileStopButton_Click();
    void ProfileSaveButton_Click();
    // One acquisition; the samples of the waveform area; the end command.
    void Wave_Acquire();
    qint32 Wave_ReadBlocks(transit_time_wave::Waveform& samples);
    bool Wave_EndCollect();
    bool CSV_WriteWave(const QString& path);

    // CONDITION: the read of both channels' operating information and its CSV file.
    void ReadInfButton_Click();
    void SaveInfButton_Click();
    bool CSV_WriteCondition(const QString& path);

    // The waveform state of the tab: the run's kind code ("0" before any run), the method read
    // at START (-1 when the read failed), whether the instrument holds a collection this page
    // started, whether the run stored an acquisition, and the kept acquisitions.
    QString WaveKindCode = QStringLiteral("0");
    qint32 WaveMethod = -1;
    bool WaveCollecting = false;
    int WaveDataReady = 0;
    transit_time_wave::Ring WaveRing;

    // The operating information as the file is written from it, the time of the last read's
    // values, and whether a read sequence has run to its end.
    std::array<transit_time_condition::FileRow, transit_time_condition::kRows> ConditionText;
    QString ConditionTime;
    int ConditionRead = 0;

    // The page's velocity, length, temperature and angle units.
    void SubGetUnitForm11(qint16 unitSystem, qint16 langFlag);

    // The last model answer: 1 one path or the smaller model, 2 two paths, 3 two pipes,
    // -1 no answer. It decides which channels the channel choices offer.
    qint32 ChannelCount = -1;
    std::array<QString, 4> PageUnitText;

    QTabWidget* SSTab1 = nullptr;
    QStatusBar* StatusBar2 = nullptr;
    std::array<QLabel*, 4> StatusPanels{};  // "StatusBar2(1)" .. "StatusBar2(4)"

    // DETAILS
    QGroupBox* Frame3 = nullptr;
    QLabel* lblDetailChSelect = nullptr;
    std::array<QRadioButton*, 2> DetailChSelect{};
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkCheck = nullptr;
    QPushButton* SetParameter = nullptr;
    QPushButton* ReadParameter = nullptr;
    QPushButton* SaveParameter = nullptr;

    QCheckBox* SendPatternCheck = nullptr;
    QComboBox* SendPatternCombo = nullptr;
    QCheckBox* SendCountCheck = nullptr;
    QComboBox* SendCountCombo = nullptr;
    QCheckBox* MeasureMethodCheck = nullptr;
    QComboBox* MeasureMethodCombo = nullptr;
    QCheckBox* SaturateLevelCheck = nullptr;
    QLineEdit* SaturateLevelInput = nullptr;
    updown::UpDown* SaturateLevelUpDown = nullptr;
    QCheckBox* ReceiveBalanceCheck = nullptr;
    QLineEdit* ReceiveBalanceInput = nullptr;
    updown::UpDown* ReceiveBalanceUpDown = nullptr;
    QCheckBox* ReceivePeakCheck = nullptr;
    QComboBox* ReceivePeakCombo = nullptr;
    QCheckBox* TriggerLevelCheck = nullptr;
    QRadioButton* TriggerLevelCtlAutoOption = nullptr;
    QRadioButton* TriggerLevelCtlManualOption = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* TriggerLevelInput = nullptr;
    updown::UpDown* TriggerLevelUpDown = nullptr;
    QCheckBox* WindowTimeCheck = nullptr;
    QRadioButton* WindowTimeCtlAutoOption = nullptr;
    QRadioButton* WindowTimeCtlManualOption = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* OpenTimeFInput = nullptr;
    std::array<QLabel*, 1> Label2{};
    QLineEdit* OpenTimeRInput = nullptr;
    QCheckBox* AgcCheck = nullptr;
    QRadioButton* AgcCtlAutoOption = nullptr;
    QRadioButton* AgcCtlManualOption = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* AgcForwardInput = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* AgcReverseInput = nullptr;
    QCheckBox* chkTRWaitTim = nullptr;
    QLineEdit* txtTRWaitTim = nullptr;
    // Unit labels: "[%]" of the balance (0) and the trigger level (4), "[us]" of the open
    // times (2, 3); element 1 does not exist.
    std::array<QLabel*, 5> Label1{};
    std::array<QLabel*, 2> lblGain{};  // "[%]" of the gains
    QLabel* lblTRWaitTim = nullptr;    // "[ms]"

    // RECEIVED SIGNAL
    QGroupBox* Frame1 = nullptr;
    QLabel* lblWaveChSelect = nullptr;
    std::array<QRadioButton*, 2> WaveChSelect{};
    QGroupBox* Frame19 = nullptr;
    QRadioButton* ForwardReceiveOption = nullptr;
    QRadioButton* ReverseReceiveOption = nullptr;
    QRadioButton* ForwardFilterOption = nullptr;
    QRadioButton* ReverseFilterOption = nullptr;
    QRadioButton* CorrelationCalOption = nullptr;
    QPushButton* ProfileStartButton = nullptr;
    QPushButton* ProfileStopButton = nullptr;
    QPushButton* ProfileSaveButton = nullptr;
    QFrame* CorrelationChart2D = nullptr;
    Chart2D* DeltaChart2D1 = nullptr;

    // CONDITION
    grid::Grid* InfData1Grid = nullptr;
    QPushButton* ReadInfButton = nullptr;
    QPushButton* SaveInfButton = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;
    void showEvent(QShowEvent* event) override;

private:
    // Layout (transit_time_layout.cpp)
    void BuildControls();
    QWidget* BuildDetailsTab();
    QWidget* BuildReceivedSignalTab();
    QWidget* BuildConditionTab();
    QGroupBox* BuildItemFrame();
    void BuildStatusBar();
    void ConnectHandlers();

    // Item rules
    QList<QCheckBox*> ItemChecks() const;  // tick-all order
    void ApplyEnabling();
    void chkCheck_Click();
    void Set_SendCountList();
    void DetailChSelect_Click(int index);
    void WaveChSelect_Click(int index);
    void OfferChannels(std::array<QRadioButton*, 2>& choice);
    QRadioButton* ManualOption(transit_time_items::Group group) const;
    QRadioButton* AutoOption(transit_time_items::Group group) const;
    static void ChooseManual(QRadioButton* autoOption, QRadioButton* manualOption, bool manual);

    // Sequences
    bool DetailChannelAvailable() const;
    settings_page::ItemWrite RowWrite(const transit_time_items::Row& row, int bank) const;
    void ShowBlock(const RegisterBlock& block);
    void ShowPageStatus(const QString& message);
    QList<QWidget*> SequenceControls() const;
    void ReportPortFailure();

    // Waveform run (transit_time_signal_tab.cpp)
    std::array<QRadioButton*, 5> KindOptions() const;
    int ChosenKind() const;  // 1 to 5
    void PrepareChart();
    void LockForRun(bool running);
    void ShowWaveStatus(const QString& message);
    void StopWithFailStatus();
    bool PollCollection();
    // The save dialog of both tabs' CSV files.
    QString AskCsvFile(int titleId);

    // Operating information (transit_time_condition_tab.cpp)
    void PrepareConditionGrid();
    bool ReadCondition(int channel, int column, QStringList& failures);
    void ShowConditionValues(int channel, int column, const std::optional<RegisterBlock>& block);
    void ShowConditionUnits();
    void ShowCh2Column(bool shown);
    void FitCaptionColumn();

    settings_page::SettingsPage helper_;
    std::optional<InputLock> runLock_;  // the acquisition run's, from START to its end
    int runKind_ = 1;                   // the option number the run collects
    bool sized_ = false;                // the frame was given the page's size once
};
