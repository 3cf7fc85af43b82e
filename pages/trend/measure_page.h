#pragma once
// The measurement page: the measured values of every channel, a trend chart of one chosen value
// of one chosen channel, its scale fields, and the cycle step that reads the instrument and
// plots. The page stays open behind other pages while its run goes on.

#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <array>
#include <functional>
#include <optional>

#include "core/input_lock.h"
#include "pages/common/monitoring_run.h"
#include "pages/common/settings_page.h"
#include "pages/trend/log_file.h"
#include "pages/trend/measure_units.h"
#include "pages/trend/measure_values.h"
#include "platform/chart2d.h"
#include "platform/forms.h"

// The chosen channel and item (list indexes), kept beyond the page's life.
inline qint16 TrendChannel = 0;
inline qint16 TrendFlowItem = 0;

class Form9 : public forms::DefaultForm<Form9>, public forms::ActivePage {
    Q_OBJECT

public:
    using Item = measure_values::Item;
    static constexpr int kChannels = measure_values::kChannels;

    Form9();

    // Button states: 0 initial, 1 log file chosen, 2 running, 3 stopped; others change nothing.
    void Set_ButtonState(qint16 state);
    void Text_Box_Enable();
    void Taihi_Form9();

    void Form_Activate() override;
    void Form_Deactivate() override;

    // The chart's set-up for a run: empty shown range, X axis 0 to N, Y axis from the fields.
    void SetUpChartForRun();
    // One cycle: scroll when full, read every channel, plot the chosen value (a gap when the
    // read failed), extend the shown range, and the status text.
    void Cycle_Measure();
    // Reads and shows every channel; 0 when every block was read, -7000 otherwise.
    qint32 Read_MeasureData();
    // The run: the log file's choice, Start and Stop (measure_run.cpp).
    void SaveCSV_Click();
    void Start_Click();
    void Stop_Click();
    // Appends the log's two header lines; answers the empty text or the failure's description.
    QString CSV_WriteHeader(const QString& path);
    // Appends one row and counts it; after the last row of a file `path` becomes a fresh file
    // with its header. A failure is reported once a run, then on the status line.
    void CSV_WriteData(QString& path, const QDateTime& when, const measure_values::TrendRow& row,
                       const QString& commError);

    // The unit labels from the unit captions.
    void ShowUnitCaptions();
    // Panel 1 of the page's status bar: the date and time, a blank and the message.
    void SetStatusText(const QString& message);

    // ---- Controls -----------------------------------------------------------------------------
    QGroupBox* Frame6 = nullptr;  // chart value choice
    QLabel* lblChannelSelect = nullptr;
    QComboBox* CH_Combo = nullptr;
    QLabel* lblFlowSelect = nullptr;
    QComboBox* Flow_Combo = nullptr;
    QGroupBox* Frame4 = nullptr;  // chart scale
    QLabel* Label11 = nullptr;    // "Y:Scale"
    QLabel* Label12 = nullptr;    // "Max."
    QLabel* Label13 = nullptr;    // "Min."
    QLabel* Label14 = nullptr;    // "X:Scale"
    QLabel* Label15 = nullptr;    // "Cycle"
    QLabel* Label16 = nullptr;    // "[sec]"
    QLabel* Label5 = nullptr;     // "Point"
    QLineEdit* Max = nullptr;
    QLineEdit* Min = nullptr;
    QLineEdit* Cycle = nullptr;
    QLineEdit* PointText = nullptr;
    QGroupBox* Frame5 = nullptr;  // the values
    QPushButton* Start = nullptr;
    QPushButton* Stop = nullptr;
    QPushButton* SaveCSV = nullptr;
    Chart2D* Chart2D1 = nullptr;
    QStatusBar* StatusBar2 = nullptr;
    std::array<QLabel*, 4> StatusPanels{};  // status line, display language, unit system, clock

    // Row heads: element 0 in the measured section, 1 in the heat section.
    std::array<QLabel*, 2> lblCh1{};
    std::array<QLabel*, 2> lblCh2{};
    std::array<QLabel*, 2> lblCh3{};
    // The value boxes (txtRyusoku(c) ...), the item names (lblRyusoku ...) and the unit label of
    // every item and channel (a heat unit label serves all three channels; the status word has
    // none), by item.
    std::array<std::array<QLineEdit*, kChannels>, measure_values::kItemCount> ValueBox{};
    std::array<QLabel*, measure_values::kItemCount> ItemLabel{};
    std::array<std::array<QLabel*, kChannels>, measure_values::kItemCount> UnitLabel{};

    // ---- State --------------------------------------------------------------------------------
    qint32 ChannelCount = 0;
    std::array<QString, kChannels> ChannelNames;
    std::array<QString, 3> TrendItemNames;
    qint32 TrendRunning = 0;
    qint32 PointCount = 0;
    qint32 ScrollKeep = 0;
    qint32 SampleCount = 0;
    qint32 NextPoint = 0;
    float TrendValue = 0;
    qint16 TrendCycleSec = 1;
    qint16 TrendSecCount = 0;
    // The log file of the run and the rows written to it.
    QString TrendCsvFile;
    qint32 TrendRowCount = 0;
    // The unit captions the labels show and the log header reads.
    measure_units::UnitCaptions UnitCaptions;
    // The row of the last cycle, for the log.
    measure_values::TrendRow TrendRow;

    MonitoringRun* Run() { return &run_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void hideForUnload() override;

private:
    // Layout (measure_layout.cpp)
    void BuildControls();
    QWidget* BuildChoiceFrame();
    QWidget* BuildScaleFrame();
    QWidget* BuildValuesFrame();
    QWidget* BuildSection(int firstItem, int lastItem, int head);
    void BuildStatusBar();

    void ConnectHandlers();
    void CH_Combo_Click();
    void Flow_Combo_Click();
    void SelectChannel(int index);
    void SelectItem(int index);
    void FillChannelList();
    void RebuildItemList();
    void ScaleField_LostFocus(QLineEdit* field);
    void Restore_Form9();
    void ShowPanels();
    void SetUpChartAtLoad();
    void TakePointCount();
    void CycleTimer_Timer();

    // Run (measure_run.cpp)
    bool LinkTaken() const;
    void LockControlsForRun();
    bool ReadRunUnits();
    bool ReadWhileOpen(const QList<std::function<void()>>& reads) const;
    void ShowChannelHeads();
    void ShowRunUnits();
    QString ChosenFlowUnitName() const;
    void AbortStart(const QString& failure);
    void BeginCycles();
    qint16 CycleSeconds() const;
    void ReleaseRun();
    void RestoreControls();

    // Acquisition (measure_acquisition.cpp)
    bool ReadMeasuredBlock(int channel, measure_values::TrendRow& row);
    bool ReadHeatBlock(int channel, measure_values::TrendRow& row);
    void ShowMeasured(int channel, const measure_values::Measured& stored);
    void ShowHeat(int channel, const measure_values::Heat& stored);
    void TakeChartValue(int channel, const measure_values::Measured& decoded);
    void ScrollWhenFull();
    bool HeatCondition() const;

    settings_page::SettingsPage helper_;
    MonitoringRun run_;
    log_file::Writer log_;
    // A later log failure of a cycle, shown after the cycle's status text.
    QString logNote_;
    // The input lock of this page's run, from Start to Stop or the page's closing.
    std::optional<InputLock> runLock_;
    // Start is reading the units: the link is taken, and a Stop waits for the reads to end; a
    // closing ends them at the next read, and the start ends once the link is free.
    bool starting_ = false;
    bool stopWhileStarting_ = false;
    bool closedWhileStarting_ = false;
    // The start of the last cycle step; invalid before a run's first step.
    QElapsedTimer lastStep_;
    std::array<measure_values::Measured, kChannels> measured_{};
    std::array<measure_values::Heat, kChannels> heat_{};
};
