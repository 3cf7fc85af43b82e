// The transit-time page's controls, their layout and the connection of their handlers.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "pages/transit_time/transit_time_page.h"

using controls::ArrayName;
using controls::Named;

// The helper is given the page and its page-button name. Controls are built first so that the
// status-line callback, which writes into the first status panel, and ConnectHandlers find every
// widget in place; the choices made while building happen before any handler is connected.
Form11::Form11() : helper_(this, "Command9") {
    setObjectName(QStringLiteral("Form11"));
    BuildControls();
    helper_.SetStatusLine([this](const QString& message) { ShowPageStatus(message); });
    ConnectHandlers();
}

// The tabs are added as details, received signal and condition, giving indexes 0, 1 and 2;
// Form_Load opens on index 1. The status bar is built last and joins the page's own layout after
// the scrolling body.
void Form11::BuildControls() {
    QWidget* body = controls::ScrollingBody(this);
    SSTab1 = Named<QTabWidget>(body, QStringLiteral("SSTab1"));
    SSTab1->addTab(BuildDetailsTab(), QString());
    SSTab1->addTab(BuildReceivedSignalTab(), QString());
    SSTab1->addTab(BuildConditionTab(), QString());
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(SSTab1);
    BuildStatusBar();
}

// A channel choice: its label and the options CH1 and CH2 in a frame, CH1 chosen.
static QGroupBox* ChannelFrame(const QString& frameName, const char* choiceName, QLabel*& label,
                               std::array<QRadioButton*, 2>& choice, QWidget* parent) {
    // The button ids 0 and 1 are the channel indexes the click handlers receive; the label takes
    // "lbl" before the choice name, e.g. "lblDetailChSelect".
    auto* frame = Named<QGroupBox>(parent, frameName);
    label = Named<QLabel>(frame, QStringLiteral("lbl") + QLatin1String(choiceName));
    auto* row = new QHBoxLayout(frame);
    row->addWidget(label);
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < 2; ++i) {
        choice[i] = Named<QRadioButton>(frame, ArrayName(choiceName, i));
        choice[i]->setText(QStringLiteral("CH%1").arg(i + 1));
        group->addButton(choice[i], i);
        row->addWidget(choice[i]);
    }
    // Checked before ConnectHandlers runs, so no channel handler fires for this first choice.
    choice[0]->setChecked(true);
    row->addStretch();
    return frame;
}

QWidget* Form11::BuildDetailsTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("DetailsTab"));
    Frame3 = ChannelFrame(QStringLiteral("Frame3"), "DetailChSelect", lblDetailChSelect, DetailChSelect, tab);
    chkCheck = Named<QCheckBox>(tab, QStringLiteral("chkCheck"));
    chkCheck->setText(QStringLiteral("Check ON/OFF"));
    SetParameter = Named<QPushButton>(tab, QStringLiteral("SetParameter"));
    ReadParameter = Named<QPushButton>(tab, QStringLiteral("ReadParameter"));
    SaveParameter = Named<QPushButton>(tab, QStringLiteral("SaveParameter"));

    auto* top = new QHBoxLayout;
    top->addWidget(Frame3);
    top->addSpacing(24);
    top->addWidget(chkCheck);
    top->addStretch();

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(BuildItemFrame());
    layout->addStretch();
    layout->addLayout(controls::ButtonRow({SetParameter, ReadParameter, SaveParameter}));
    return tab;
}

// A MANUAL/AUTO pair of its own: the options of the three pairs share one frame.
static void PairUp(QRadioButton* autoOption, QRadioButton* manualOption, QWidget* parent) {
    auto* group = new QButtonGroup(parent);
    group->addButton(autoOption);
    group->addButton(manualOption);
    autoOption->setChecked(true);
}

QGroupBox* Form11::BuildItemFrame() {
    auto* frame = Frame2 = Named<QGroupBox>(this, QStringLiteral("Frame2"));
    // The object names given here are the lookup keys of the Set: RowWrite finds each check, list
    // and box by the name in its Row, so a name changed on one side only leaves findChild with no
    // match for that row.
    auto check = [frame](const char* name) { return Named<QCheckBox>(frame, QLatin1String(name)); };
    auto text = [frame](const char* name) { return Named<QLineEdit>(frame, QLatin1String(name)); };
    auto list = [frame](const char* name) { return Named<QComboBox>(frame, QLatin1String(name)); };
    auto label = [frame](const QString& name) { return Named<QLabel>(frame, name); };
    auto option = [frame](const char* name) { return Named<QRadioButton>(frame, QLatin1String(name)); };
    // Each stepper is bound to its text box and limited to the given range, e.g. 10 to 90 for the
    // trigger level.
    auto upDown = [frame](QLineEdit* box, const char* name, int minimum, int maximum) {
        auto* control = Named<updown::UpDown>(frame, QLatin1String(name));
        control->SetBuddy(box);
        control->SetMin(minimum);
        control->SetMax(maximum);
        return control;
    };

    SendPatternCheck = check("SendPatternCheck");
    SendPatternCombo = list("SendPatternCombo");
    SendCountCheck = check("SendCountCheck");
    SendCountCombo = list("SendCountCombo");
    MeasureMethodCheck = check("MeasureMethodCheck");
    MeasureMethodCombo = list("MeasureMethodCombo");
    SaturateLevelCheck = check("SaturateLevelCheck");
    SaturateLevelInput = text("SaturateLevelInput");
    SaturateLevelUpDown = upDown(SaturateLevelInput, "SaturateLevelUpDown", 0, 512);
    ReceiveBalanceCheck = check("ReceiveBalanceCheck");
    ReceiveBalanceInput = text("ReceiveBalanceInput");
    ReceiveBalanceUpDown = upDown(ReceiveBalanceInput, "ReceiveBalanceUpDown", 0, 100);
    ReceivePeakCheck = check("ReceivePeakCheck");
    ReceivePeakCombo = list("ReceivePeakCombo");
    TriggerLevelCheck = check("TriggerLevelCheck");
    TriggerLevelCtlAutoOption = option("TriggerLevelCtlAutoOption");
    TriggerLevelCtlManualOption = option("TriggerLevelCtlManualOption");
    Label3 = label(QStringLiteral("Label3"));
    TriggerLevelInput = text("TriggerLevelInput");
    TriggerLevelUpDown = upDown(TriggerLevelInput, "TriggerLevelUpDown", 10, 90);
    WindowTimeCheck = check("WindowTimeCheck");
    WindowTimeCtlAutoOption = option("WindowTimeCtlAutoOption");
    WindowTimeCtlManualOption = option("WindowTimeCtlManualOption");
    Label5 = label(QStringLiteral("Label5"));
    OpenTimeFInput = text("OpenTimeFInput");
    Label2[0] = label(ArrayName("Label2", 0));
    OpenTimeRInput = text("OpenTimeRInput");
    AgcCheck = check("AgcCheck");
    AgcCtlAutoOption = option("AgcCtlAutoOption");
    AgcCtlManualOption = option("AgcCtlManualOption");
    Label7 = label(QStringLiteral("Label7"));
    AgcForwardInput = text("AgcForwardInput");
    Label6 = label(QStringLiteral("Label6"));
    AgcReverseInput = text("AgcReverseInput");
    chkTRWaitTim = check("chkTRWaitTim");
    txtTRWaitTim = text("txtTRWaitTim");
    // Label1 is filled at indexes 0, 2, 3 and 4 only; each becomes a unit label beside a value row
    // in the grid below, as do the two gain labels and lblTRWaitTim.
    for (int i : {0, 2, 3, 4}) Label1[i] = label(ArrayName("Label1", i));
    for (int i = 0; i < 2; ++i) lblGain[i] = label(ArrayName("lblGain", i));
    lblTRWaitTim = label(QStringLiteral("lblTRWaitTim"));
    // Pairing comes after all six options exist; each pair starts on AUTO.
    PairUp(TriggerLevelCtlAutoOption, TriggerLevelCtlManualOption, frame);
    PairUp(WindowTimeCtlAutoOption, WindowTimeCtlManualOption, frame);
    PairUp(AgcCtlAutoOption, AgcCtlManualOption, frame);

    // Two columns: the lists and plain values on the left, the three MANUAL/AUTO groups on the
    // right, each group's values indented under its pair.
    auto* grid = new QGridLayout(frame);
    // Columns 0 and 1 hold the left captions and values, column 2 is an empty stretching gap,
    // column 3 a fixed gap of at least 24 pixels, and columns 4 and 5 the groups, with column 5
    // also stretching.
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(3, 24);
    // A null stepper or unit is left out, so a row may be just the box; the box takes the spare
    // width.
    auto valueRow = [](QLineEdit* box, QWidget* stepper, QLabel* unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        if (stepper) row->addWidget(stepper);
        if (unit) row->addWidget(unit);
        return row;
    };
    // The caption goes in the given column and its value in the next one; placeRow does the same
    // for a nested layout.
    auto place = [grid](int row, int column, QWidget* caption, QWidget* value) {
        grid->addWidget(caption, row, column);
        grid->addWidget(value, row, column + 1);
    };
    auto placeRow = [grid](int row, int column, QWidget* caption, QLayout* value) {
        grid->addWidget(caption, row, column);
        grid->addLayout(value, row, column + 1);
    };
    place(0, 0, SendPatternCheck, SendPatternCombo);
    place(1, 0, SendCountCheck, SendCountCombo);
    place(2, 0, MeasureMethodCheck, MeasureMethodCombo);
    placeRow(3, 0, SaturateLevelCheck, valueRow(SaturateLevelInput, SaturateLevelUpDown, nullptr));
    placeRow(4, 0, ReceiveBalanceCheck, valueRow(ReceiveBalanceInput, ReceiveBalanceUpDown, Label1[0]));
    place(5, 0, ReceivePeakCheck, ReceivePeakCombo);
    placeRow(6, 0, chkTRWaitTim, valueRow(txtTRWaitTim, nullptr, lblTRWaitTim));

    auto pair = [](QRadioButton* autoOption, QRadioButton* manualOption) {
        auto* row = new QHBoxLayout;
        row->addWidget(autoOption);
        row->addWidget(manualOption);
        row->addStretch();
        return row;
    };
    auto indented = [](QLabel* caption) {
        // The 24-pixel indent sets each value caption in under its group's check box.
        caption->setIndent(24);
        return caption;
    };
    // The row count starts again at 0, so the right column's eight rows share grid rows with the
    // left column's seven.
    int row = 0;
    placeRow(row++, 4, TriggerLevelCheck, pair(TriggerLevelCtlAutoOption, TriggerLevelCtlManualOption));
    placeRow(row++, 4, indented(Label3), valueRow(TriggerLevelInput, TriggerLevelUpDown, Label1[4]));
    placeRow(row++, 4, WindowTimeCheck, pair(WindowTimeCtlAutoOption, WindowTimeCtlManualOption));
    placeRow(row++, 4, indented(Label5), valueRow(OpenTimeFInput, nullptr, Label1[2]));
    placeRow(row++, 4, indented(Label2[0]), valueRow(OpenTimeRInput, nullptr, Label1[3]));
    placeRow(row++, 4, AgcCheck, pair(AgcCtlAutoOption, AgcCtlManualOption));
    placeRow(row++, 4, indented(Label7), valueRow(AgcForwardInput, nullptr, lblGain[0]));
    placeRow(row++, 4, indented(Label6), valueRow(AgcReverseInput, nullptr, lblGain[1]));
    grid->setColumnStretch(5, 1);
    return frame;
}

// The channel and the kind of collection above, the commands below them and the chart
// filling the rest.
QWidget* Form11::BuildReceivedSignalTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("ReceivedSignalTab"));
    // The waveform channel uses the same frame builder as the detail channel, with its own names
    // and button group.
    Frame1 = ChannelFrame(QStringLiteral("Frame1"), "WaveChSelect", lblWaveChSelect, WaveChSelect, tab);
    Frame19 = Named<QGroupBox>(tab, QStringLiteral("Frame19"));
    // Upstream kinds above, downstream below, the correlation beside them.
    auto* kinds = new QGridLayout(Frame19);
    auto* kindGroup = new QButtonGroup(Frame19);
    // Each QPoint is (column, row): addWidget below takes y as the row and x as the column, so the
    // receive options sit in column 0, the filter options in column 1 and the correlation in
    // column 2.
    const std::pair<QRadioButton**, QPoint> places[] = {{&ForwardReceiveOption, {0, 0}},
                                                        {&ReverseReceiveOption, {0, 1}},
                                                        {&ForwardFilterOption, {1, 0}},
                                                        {&ReverseFilterOption, {1, 1}},
                                                        {&CorrelationCalOption, {2, 0}}};
    for (const auto& [option, place] : places) {
        // The group's current button count is the loop position 0 to 4 and indexes Kinds(); the
        // array's order must therefore follow Kinds(), and Kinds() must hold at least five kinds,
        // each giving the option's object name.
        const auto& kind = transit_time_wave::Kinds()[kindGroup->buttons().size()];
        *option = Named<QRadioButton>(Frame19, QLatin1String(kind.option));
        kindGroup->addButton(*option);
        kinds->addWidget(*option, place.y(), place.x());
    }
    ForwardReceiveOption->setChecked(true);
    ProfileStartButton = Named<QPushButton>(tab, QStringLiteral("ProfileStartButton"));
    ProfileStopButton = Named<QPushButton>(tab, QStringLiteral("ProfileStopButton"));
    ProfileSaveButton = Named<QPushButton>(tab, QStringLiteral("ProfileSaveButton"));
    // The frame only hosts DeltaChart2D1, whose minimum keeps it at least 160 pixels high.
    CorrelationChart2D = Named<QFrame>(tab, QStringLiteral("CorrelationChart2D"));
    CorrelationChart2D->setFrameShape(QFrame::StyledPanel);
    DeltaChart2D1 = Named<Chart2D>(CorrelationChart2D, QStringLiteral("DeltaChart2D1"));
    DeltaChart2D1->setMinimumHeight(160);
    auto* chartLayout = new QVBoxLayout(CorrelationChart2D);
    chartLayout->addWidget(DeltaChart2D1);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Frame19);
    top->addStretch();
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addLayout(controls::ButtonRow({ProfileStartButton, ProfileStopButton, ProfileSaveButton}));
    // Stretch 1 gives the chart all the height left over by the rows above.
    layout->addWidget(CorrelationChart2D, 1);
    return tab;
}

// The grid with its commands beneath; the grid scrolls its rows when the page is low.
QWidget* Form11::BuildConditionTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("ConditionTab"));
    InfData1Grid = new grid::Grid(tab);
    InfData1Grid->setObjectName(QStringLiteral("InfData1Grid"));
    ReadInfButton = Named<QPushButton>(tab, QStringLiteral("ReadInfButton"));
    SaveInfButton = Named<QPushButton>(tab, QStringLiteral("SaveInfButton"));
    auto* layout = new QVBoxLayout(tab);
    // Stretch 1 lets the grid take the tab's spare height, and the left alignment keeps it at its
    // own width instead of widening it.
    layout->addWidget(InfData1Grid, 1, Qt::AlignLeft);
    layout->addLayout(controls::ButtonRow({ReadInfButton, SaveInfButton}));
    return tab;
}

// The page opens in a frame as wide as its body needs and as high as the page area, not the
// area's default size, so that a whole tab shows without scrolling where the main window leaves
// room; later the user's size stays. The area sizes a new frame after showing it, so the size
// follows once events have run.
void Form11::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // sized_ is set before the deferred call, so a second show before that call runs queues no
    // second sizing.
    if (sized_) return;
    sized_ = true;
    // A zero-delay single shot runs after pending events, once the MDI area has given the new
    // frame its size; a page outside a subwindow, a maximized frame or a frame without an area is
    // left as it is.
    QTimer::singleShot(0, this, [this] {
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (!frame || frame->isMaximized() || !frame->mdiArea()) return;
        auto* area = findChild<QScrollArea*>(QStringLiteral("PageScrollArea"));
        // The horizontal bar's maximum is the part of the body hidden to the right, and the
        // vertical bar's width is added so that bar takes no room from the body; e.g. frame 600,
        // hidden 150 and bar 17 give 767, then capped at the area's width.
        const int width = frame->width() + area->horizontalScrollBar()->maximum() + area->verticalScrollBar()->width();
        const QSize room = frame->mdiArea()->viewport()->size();
        frame->setGeometry(0, 0, std::min(width, room.width()), room.height());
    });
}

// Below the tabs: the page's status line, the instrument's display language, the unit system
// and a clock.
void Form11::BuildStatusBar() {
    StatusBar2 = Named<QStatusBar>(this, QStringLiteral("StatusBar2"));
    StatusBar2->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        // Panels are named StatusBar2(1) to StatusBar2(4); the first stretches over the spare
        // width and takes the page's status line, the second and third get the language and unit
        // system in Form_Load, the fourth the clock. Plain text keeps a message from being read as
        // rich text.
        StatusPanels[i] = Named<QLabel>(StatusBar2, QStringLiteral("StatusBar2(%1)").arg(i + 1));
        StatusPanels[i]->setTextFormat(Qt::PlainText);
        StatusBar2->addWidget(StatusPanels[i], i == 0 ? 1 : 0);
    }
    auto showTime = [this] { StatusPanels[3]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); };
    // The timer is a child of the status bar, so it ends with it; it ticks each second, and the
    // first showTime call fills the clock before the first tick.
    auto* clock = new QTimer(StatusBar2);
    connect(clock, &QTimer::timeout, StatusBar2, showTime);
    clock->start(1000);
    showTime();
    layout()->addWidget(StatusBar2);
}

void Form11::ConnectHandlers() {
    // clicked is not emitted by setChecked, so setting chkCheck from code, as Form_Load does,
    // ticks no item.
    connect(chkCheck, &QCheckBox::clicked, this, [this] { chkCheck_Click(); });
    // Ticks and choices made by the program run the same rule as the user's.
    for (QCheckBox* box : ItemChecks()) connect(box, &QCheckBox::toggled, this, [this] { ApplyEnabling(); });
    // Changing a pair's choice toggles both its options, so ApplyEnabling runs twice; it only
    // reads the current state, so both runs give the same result.
    for (QRadioButton* option : {TriggerLevelCtlAutoOption, TriggerLevelCtlManualOption, WindowTimeCtlAutoOption,
                                 WindowTimeCtlManualOption, AgcCtlAutoOption, AgcCtlManualOption})
        connect(option, &QRadioButton::toggled, this, [this] { ApplyEnabling(); });
    // Each typed-value box is checked as a number when it loses focus, through the helper's focus
    // hook.
    for (QLineEdit* box : {SaturateLevelInput, ReceiveBalanceInput, TriggerLevelInput, OpenTimeFInput, OpenTimeRInput,
                           AgcForwardInput, AgcReverseInput, txtTRWaitTim})
        helper_.OnLostFocus(box, [box] { controls::CheckNumber(box); });
    for (int i = 0; i < 2; ++i) {
        // toggled fires for the option switched off as well as the one switched on; passing only
        // the new one runs each handler once per change, also when code checks an option, as
        // Form_Activate and OfferChannels do.
        connect(DetailChSelect[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) DetailChSelect_Click(i);
        });
        connect(WaveChSelect[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) WaveChSelect_Click(i);
        });
    }
    connect(SetParameter, &QPushButton::clicked, this, [this] { SetParameter_Click(); });
    connect(ReadParameter, &QPushButton::clicked, this, [this] { ReadParameter_Click(); });
    connect(SaveParameter, &QPushButton::clicked, this, [this] { SaveParameter_Click(); });
    connect(ProfileStartButton, &QPushButton::clicked, this, [this] { ProfileStartButton_Click(); });
    connect(ProfileStopButton, &QPushButton::clicked, this, [this] { ProfileStopButton_Click(); });
    connect(ProfileSaveButton, &QPushButton::clicked, this, [this] { ProfileSaveButton_Click(); });
    connect(ReadInfButton, &QPushButton::clicked, this, [this] { ReadInfButton_Click(); });
    connect(SaveInfButton, &QPushButton::clicked, this, [this] { SaveInfButton_Click(); });
}
