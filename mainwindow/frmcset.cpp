#include "mainwindow/frmcset.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <array>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/input_lock.h"
#include "core/link.h"
#include "core/numtext.h"
#include "core/strings.h"
#include "core/units.h"
#include "mainwindow/file_menu.h"
#include "mainwindow/first_exchange.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

namespace {

constexpr int kDialogFontPoints = 8;
constexpr int kControlFontPoints = 12;
constexpr int kLowestStation = 1;
constexpr int kHighestStation = 31;
constexpr int kStringCommError = 3950;
const QString kRs232c = QStringLiteral("RS232C");
const QString kRs232cStation = QStringLiteral("00");
const QString kFirstRs485Station = QStringLiteral("01");

QFont UiFont(int points) {
    return QFont(UiFontName, points, QFont::Normal);
}

template <class Control>
Control* Named(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

QStringList Numbered(int first, int last) {
    QStringList numbers;
    for (int n = first; n <= last; ++n) numbers << QString::number(n);
    return numbers;
}

QStringList Affixed(const QString& prefix, const QStringList& texts, const QString& suffix) {
    QStringList affixed;
    for (const QString& text : texts) affixed << prefix + text + suffix;
    return affixed;
}

QStringList Unchanged(const QStringList& settings) {
    return settings;
}
QStringList PortItems(const QStringList& settings) {
    return Affixed(QStringLiteral("COM"), settings, QString());
}
QStringList SpeedItems(const QStringList& settings) {
    return Affixed(QString(), settings, QStringLiteral("BPS"));
}
QStringList ParityItems(const QStringList&) {
    return {LoadResString(671), LoadResString(673), LoadResString(672)};
}

// A list of the dialog, the connection global it shows and sets, the value each item stands
// for (list position 0 first) and how the items read.
struct ListSetting {
    QComboBox* FrmCSet::*list;
    IniVariable global;
    QStringList settings;
    QStringList (*items)(const QStringList& settings);
};

// In the order the dialog fills and stores them; the station follows the transfer method.
const std::array<ListSetting, 6> kLists{{
    {&FrmCSet::PortNo, &CommPortNo, Numbered(1, 10), PortItems},
    {&FrmCSet::TransMethod, &CommTransMethod, {kRs232c, QStringLiteral("RS485")}, Unchanged},
    {&FrmCSet::Speed,
     &CommSpeed,
     {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")},
     SpeedItems},
    {&FrmCSet::Parity, &CommParity, {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("O")}, ParityItems},
    {&FrmCSet::StopBit, &CommStopBit, {QStringLiteral("1"), QStringLiteral("2")}, Unchanged},
    {&FrmCSet::RetryNo, &RetryCount, Numbered(0, 5), Unchanged},
}};

// The position of the setting in force; 0 when the list does not offer it.
int PositionOfCurrentSetting(const ListSetting& setting) {
    return std::max(0, int(setting.settings.indexOf(IniVariableText(setting.global))));
}

// The setting of the list's selected item; the first item's for no selection.
void StoreSelectedSetting(const ListSetting& setting, int position) {
    const QString value = setting.settings.value(position, setting.settings.first());
    if (QString* const* text = std::get_if<QString*>(&setting.global)) **text = value;
    else *std::get<qint16*>(setting.global) = value.toShort();
}

// Selects the list's current text among its items; a text that is none of them shows the
// list's message and selects the first item.
void SelectListedText(QComboBox* list, const char* message) {
    const int position = list->findText(list->currentText(), Qt::MatchExactly);
    if (position >= 0) {
        list->setCurrentIndex(position);
        return;
    }
    dialogs::MsgBox(QLatin1String(message));
    list->setCurrentIndex(0);
}

// The station box's number; a text without a leading number counts as 0.
double StationValue(const QString& text) {
    return LeadingNumber(text.trimmed());
}

QString TwoDigits(const QString& text) {
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

}  // namespace

FrmCSet::FrmCSet() {
    setObjectName(QStringLiteral("FrmCSet"));
    BuildControls();
    BuildLayout();
    ConnectHandlers();
}

void FrmCSet::BuildControls() {
    PortNo = Named<QComboBox>(this, "PortNo");
    TransMethod = Named<QComboBox>(this, "TransMethod");
    StaitionNo = Named<QLineEdit>(this, "StaitionNo");
    // Digits with an optional sign: the box's rules bring any number into the station range.
    StaitionNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), this));
    StaitionNoUpDown = Named<updown::UpDown>(this, "StaitionNoUpDown");
    Speed = Named<QComboBox>(this, "Speed");
    Parity = Named<QComboBox>(this, "Parity");
    StopBit = Named<QComboBox>(this, "StopBit");
    RetryNo = Named<QComboBox>(this, "RetryNo");
    Command1 = Named<QPushButton>(this, "Command1");
    Command2 = Named<QPushButton>(this, "Command2");
    // Enter in the station box must not apply a number the box's rules have not seen yet.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    Label1 = Named<QLabel>(this, "Label1");
    Label10 = Named<QLabel>(this, "Label10");
    Label11 = Named<QLabel>(this, "Label11");
    Label12 = Named<QLabel>(this, "Label12");
    Label13 = Named<QLabel>(this, "Label13");
    Label14 = Named<QLabel>(this, "Label14");
    Label8 = Named<QLabel>(this, "Label8");
}

void FrmCSet::BuildLayout() {
    auto* station = new QHBoxLayout;
    station->addWidget(StaitionNo, 1);
    station->addWidget(StaitionNoUpDown);
    auto* grid = new QGridLayout(this);
    const std::pair<QLabel*, QWidget*> rows[] = {{Label1, PortNo}, {Label10, TransMethod}, {Label11, nullptr},
                                                 {Label12, Speed}, {Label13, Parity},      {Label14, StopBit},
                                                 {Label8, RetryNo}};
    int row = 0;
    for (const auto& [label, control] : rows) {
        grid->addWidget(label, row, 0);
        if (control) grid->addWidget(control, row, 1);
        else grid->addLayout(station, row, 1);
        ++row;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, row, 0, 1, 2);
}

void FrmCSet::ConnectHandlers() {
    connect(PortNo, &QComboBox::currentIndexChanged, this, &FrmCSet::PortNo_Click);
    connect(TransMethod, &QComboBox::currentIndexChanged, this, &FrmCSet::TransMethod_Click);
    connect(Speed, &QComboBox::currentIndexChanged, this, &FrmCSet::Speed_Click);
    connect(Parity, &QComboBox::currentIndexChanged, this, &FrmCSet::Parity_Click);
    connect(StaitionNoUpDown, &updown::UpDown::UpClick, this, &FrmCSet::StaitionNoUpDown_UpClick);
    connect(StaitionNoUpDown, &updown::UpDown::DownClick, this, &FrmCSet::StaitionNoUpDown_DownClick);
    connect(Command1, &QPushButton::clicked, this, &FrmCSet::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmCSet::Command2_Click);
    StaitionNo->installEventFilter(this);
}

void FrmCSet::SetCaptions() {
    setWindowTitle(LoadResString(670));
    setFont(UiFont(kDialogFontPoints));
    const QFont font = UiFont(kControlFontPoints);
    const auto caption = [&font](auto* control, int stringId) {
        control->setFont(font);
        control->setText(LoadResString(stringId));
    };
    caption(Label1, 1930);
    caption(Label10, 1950);
    caption(Label11, 700);
    caption(Label12, 1940);
    caption(Label13, 930);
    caption(Label14, 730);
    caption(Label8, 1130);
    caption(Command1, 1650);
    caption(Command2, 580);
}

void FrmCSet::Form_Load() {
    table_setup();
    if (IsRs232c()) ShowStation(kRs232cStation, false);
    else ShowStation(StaitionNo->text(), true);
    MDIForm1::instance()->setEnabled(false);
}

void FrmCSet::table_setup() {
    const QFont font = UiFont(kControlFontPoints);
    for (const ListSetting& setting : kLists) {
        QComboBox* list = this->*setting.list;
        for (const QString& item : setting.items(setting.settings)) list->addItem(item);
        list->setFont(font);
        list->setCurrentIndex(PositionOfCurrentSetting(setting));
        if (list == TransMethod) {
            StaitionNo->setText(StationNo);
            StaitionNo->setFont(font);
        }
    }
}

void FrmCSet::Form_Unload(bool& cancel) {
    if (CommBusy) {
        cancel = true;
        return;
    }
    MDIForm1::instance()->setEnabled(true);
}

void FrmCSet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QDialog::changeEvent(event);
}

bool FrmCSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StaitionNo && event->type() == QEvent::FocusOut) StaitionNo_LostFocus();
    return QDialog::eventFilter(watched, event);
}

// Setting stays off while a run goes on; the next unlock of user input enables it again.
void FrmCSet::Form_Activate() {
    if (!IsMeasureStopped(this)) Command1->setEnabled(false);
}

void FrmCSet::PortNo_Click() {
    SelectListedText(PortNo, "error commport");
}

void FrmCSet::TransMethod_Click() {
    SelectListedText(TransMethod, "error TransMethod");
    if (IsRs232c()) ShowStation(kRs232cStation, false);
    else ShowStation(kFirstRs485Station, true);
}

void FrmCSet::Speed_Click() {
    SelectListedText(Speed, "error com_Bour");
}

void FrmCSet::Parity_Click() {
    SelectListedText(Parity, "error com_Parity");
}

bool FrmCSet::IsRs232c() const {
    return TransMethod->currentText().trimmed() == kRs232c;
}

void FrmCSet::ShowStation(const QString& text, bool enabled) {
    StaitionNo->setText(text);
    StaitionNo->setEnabled(enabled);
    StaitionNoUpDown->setEnabled(enabled);
}

void FrmCSet::StaitionNo_LostFocus() {
    const double number = StationValue(StaitionNo->text());
    if (number < kLowestStation) StaitionNo->setText(QString::number(kLowestStation));
    else if (number > kHighestStation) StaitionNo->setText(QString::number(kHighestStation));
    StaitionNo->setText(TwoDigits(StaitionNo->text().trimmed()));
}

void FrmCSet::StaitionNoUpDown_UpClick() {
    StepStation(1);
}

void FrmCSet::StaitionNoUpDown_DownClick() {
    StepStation(-1);
}

// Steps from the number the box's rules give, so the result is always a station number,
// going round from 31 to 01 and from 01 to 31.
void FrmCSet::StepStation(int step) {
    const int current =
        int(std::clamp(StationValue(StaitionNo->text()), double(kLowestStation), double(kHighestStation)));
    int next = current + step;
    if (next > kHighestStation) next = kLowestStation;
    if (next < kLowestStation) next = kHighestStation;
    StaitionNo->setText(TwoDigits(QString::number(next)));
}

void FrmCSet::Command1_Click() {
    if (ApplySettings()) unload();
}

// Puts the chosen settings in force and stores them; answers whether they were stored. When
// they were not, the user must know that they will not outlast the run, so the dialog stays.
bool FrmCSet::ApplySettings() {
    windowing::SetWaitCursor(true);
    const InputLock lock(this);
    StoreSettings();
    MDIForm1* main = MDIForm1::instance();
    if (!main->ClosePort() || !OpenMainPort()) {
        ReportCommFailure(QString());
        return false;
    }
    if (!ReadSytem()) {
        ReportCommFailure(kProductName);
        return false;
    }
    ReadUnitsAgain();
    const bool stored = WriteCommIni(DefaultIniPath());
    if (!stored) ReportFileNotWritten(DefaultIniPath());
    windowing::SetWaitCursor(false);
    return stored;
}

void FrmCSet::Command2_Click() {
    unload();
}

void FrmCSet::StoreSettings() {
    for (const ListSetting& setting : kLists) {
        QComboBox* list = this->*setting.list;
        StoreSelectedSetting(setting, list->currentIndex());
        if (list == TransMethod) StationNo = StaitionNo->text();
    }
    CommSettings = CommSpeed + ',' + CommParity + ",8," + CommStopBit;
}

bool FrmCSet::ReadSytem() {
    StopRequest = 0;
    if (!ReadUnitSystemAndLanguage()) return false;
    ShowLanguageAndUnitSystem();
    return true;
}

// The heat units are read whatever the model; a failed read leaves its global as it was.
void FrmCSet::ReadUnitsAgain() {
    ClearProcessUnitTexts();
    ReadCh1Units();
    ReadEnergyUnits();
    ReadOperationMode();
}

void FrmCSet::ReportCommFailure(const QString& title) {
    dialogs::MsgBox(LoadResString(kStringCommError), dialogs::vbCritical, title);
    windowing::SetWaitCursor(false);
}
