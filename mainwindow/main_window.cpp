#include "mainwindow/main_window.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/link_port.h"
#include "core/param_file.h"
#include "core/status_line.h"
#include "core/strings.h"
#include "mainwindow/file_menu.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmcalc.h"
#include "mainwindow/frmcset.h"
#include "mainwindow/page_links.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

namespace {

// &H80C0FF: red FF, green C0, blue 80.
const QColor kHighlightColour(0xFF, 0xC0, 0x80);

// The button bar: two rows of six buttons, positions in twips (15 to a pixel): columns at 240,
// 2880, 5520, 8160, 10800 and 13440, rows at 120 and 840; 2655 x 735, the last column 1455
// wide. End takes the last place of the second row.
constexpr int kTwipsPerPixel = 15;
constexpr int kColumns[] = {240, 2880, 5520, 8160, 10800, 13440};
constexpr int kRows[] = {120, 840};
constexpr int kButtonHeight = 735;
constexpr int kLastColumn = 5;
constexpr int kEndRow = 1;

QPushButton* NewBarButton(QWidget* bar, const char* name, int column, int row) {
    auto* button = new QPushButton(bar);
    button->setObjectName(QLatin1String(name));
    const int width = column == kLastColumn ? 1455 : 2655;
    button->setGeometry(kColumns[column] / kTwipsPerPixel, kRows[row] / kTwipsPerPixel, width / kTwipsPerPixel,
                        kButtonHeight / kTwipsPerPixel);
    button->setAutoFillBackground(true);
    return button;
}

}  // namespace

MDIForm1::MDIForm1() : objMSComm(port::CreatePortObject()) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(kProductName);
    BuildMenus();
    BuildButtons();
    BuildStatusBar();
    AppActive = true;
    HostWindow::Install(this);
}

void MDIForm1::BuildMenus() {
    auto addCommand = [this](const char* name) {
        QAction* action = menuBar()->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    auto addItem = [](QMenu* menu, const char* name) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    ComPort = addCommand("ComPort");
    Parameter = menuBar()->addMenu(QString());
    Parameter->setObjectName(QStringLiteral("Parameter"));
    Parameter->menuAction()->setObjectName(QStringLiteral("Parameter"));
    setParam = addItem(Parameter, "setParam");
    readparam = addItem(Parameter, "readparam");
    calcSensorSpacing = addCommand("calcSensorSpacing");
    versionInfo = addCommand("versionInfo");
    connect(ComPort, &QAction::triggered, this, &MDIForm1::ComPort_Click);
    connect(setParam, &QAction::triggered, this, &MDIForm1::setParam_Click);
    connect(readparam, &QAction::triggered, this, &MDIForm1::readparam_Click);
    connect(versionInfo, &QAction::triggered, this, &MDIForm1::versionInfo_Click);
    connect(calcSensorSpacing, &QAction::triggered, this, &MDIForm1::calcSensorSpacing_Click);
}

// The page buttons in the page table's order, which is their tab order, then End.
void MDIForm1::BuildButtons() {
    auto* frame = new QWidget(this);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Picture1 = new QWidget(frame);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight((kRows[1] + kButtonHeight + kRows[0]) / kTwipsPerPixel);
    QList<QPushButton*> tabOrder;
    for (const PageButtonRow& row : PageTable()) {
        QPushButton* button = NewBarButton(Picture1, row.name, row.column, row.row);
        connect(button, &QPushButton::clicked, this, [this, button, &row] { PageButton_Click(button, row); });
        this->*row.button = button;
        tabOrder << button;
    }
    Command13 = NewBarButton(Picture1, "Command13", kLastColumn, kEndRow);
    connect(Command13, &QPushButton::clicked, this, &QWidget::close);
    tabOrder << Command13;
    for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    MdiArea = new QMdiArea(frame);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    // A page frame larger than the area (a page at its own size on a small screen) can be
    // scrolled into view.
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(MdiArea, &QMdiArea::subWindowActivated, this, &MDIForm1::MdiArea_SubWindowActivated);
    layout->addWidget(Picture1);
    layout->addWidget(MdiArea, 1);
    setCentralWidget(frame);
    // A settings page needs more height than the designed 1019 x 720: the window opens over
    // the screen's whole working area, maximised, so that a whole page shows where the screen
    // allows; where it does not, the page scrolls.
    setGeometry(screen()->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void MDIForm1::SetMenusEnabled(bool enabled) {
    for (QAction* menu : {ComPort, Parameter->menuAction(), calcSensorSpacing, versionInfo}) menu->setEnabled(enabled);
}

void MDIForm1::enableMenubar() {
    SetMenusEnabled(true);
}

void MDIForm1::disableMenubar() {
    SetMenusEnabled(false);
}

MDIForm1::~MDIForm1() {
    HostWindow::Uninstall(this);
}

void MDIForm1::EnableFrameInput(bool enable) {
    if (enable) {
        enableMenubar();
        windowing::RestoreSysMenuClose(this);
    } else {
        disableMenubar();
        windowing::RemoveSysMenuClose(this);
    }
    Command13->setEnabled(enable);
}

void MDIForm1::BuildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(StatusBar1);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusBar1(%1)").arg(i + 1));
        StatusPanels[i]->setTextFormat(Qt::PlainText);
        StatusBar1->addWidget(StatusPanels[i], i == 0 ? 1 : 0);
    }
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this,
            [this] { StatusPanels[3]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); });
    clock->start(1000);
    StatusPanels[3]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

bool MDIForm1::OpenPort(qint16 port, const QString& settings) {
    return OpenLinkPort(*objMSComm, port, settings);
}

bool MDIForm1::ClosePort() {
    return CloseLinkPort(*objMSComm);
}

void MDIForm1::ShowDisplayLanguage(qint16 flag) {
    static const int kLanguageStrings[] = {3890, 2280, 2290, 2300, 2310};  // English .. Spanish
    if (flag >= 0 && flag < 5) StatusPanels[1]->setText(LoadResString(kLanguageStrings[flag]));
}

// No message empties the line: a closing monitoring page leaves it blank.
void MDIForm1::SetStatusLine(const QString& message) {
    StatusPanels[0]->setText(message.isEmpty() ? QString() : StatusLineText(message));
}

QString MDIForm1::StatusLine() const {
    return StatusPanels[0]->text();
}

void MDIForm1::ShowUnitSystem(const QString& text) {
    StatusPanels[2]->setText(text);
}

void MDIForm1::SetPageButtonHighlighted(const QString& buttonName, bool highlighted) {
    if (auto* button = Picture1->findChild<QPushButton*>(buttonName)) SetHighlighted(button, highlighted);
}

bool MDIForm1::IsHighlighted(const QPushButton* button) {
    return button->palette().color(QPalette::Button) == kHighlightColour;
}

void MDIForm1::SetHighlighted(QPushButton* button, bool highlighted) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button,
                     highlighted ? kHighlightColour : QApplication::palette().color(QPalette::Button));
    button->setPalette(palette);
}

// A page button: a toggling page opens maximised or, pressed again, hides; a monitoring page
// opens in front of the others and stays open behind them later. Ignored while a sequence
// shows the hourglass, and for a button whose page does not exist.
void MDIForm1::PageButton_Click(QPushButton* button, const PageButtonRow& row) {
    if (windowing::IsWaitCursor()) return;
    const auto link = PageLinks().constFind(QLatin1String(row.name));
    if (link == PageLinks().cend()) return;
    if (link->toggling && IsHighlighted(button)) {
        if (link->isLoaded()) link->page()->parentWidget()->hide();
        SetHighlighted(button, false);
        return;
    }
    if (!link->toggling) excMDIform();
    SetHighlighted(button, true);
    link->setCaptions();
    const WindowState state = link->toggling   ? WindowState::Maximised
                              : row.showNormal ? WindowState::Normal
                                               : WindowState::AsItWas;
    ShowPage(link->page(), state);
}

void MDIForm1::ShowPage(QWidget* page, WindowState state) {
    auto* frame = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    if (!frame) frame = MdiArea->addSubWindow(page);
    // Showing a hidden page again activates it anew, also when the area still counts its
    // frame as the active one and so sends no signal.
    const bool wasHidden = !frame->isVisible();
    if (wasHidden && activePage_ == page) activePage_ = nullptr;
    if (state == WindowState::Maximised) frame->showMaximized();
    else if (state == WindowState::Normal) frame->showNormal();
    else frame->show();
    page->show();
    MdiArea->setActiveSubWindow(frame);
    if (wasHidden && activePage_ != page) MdiArea_SubWindowActivated(frame);
}

void MDIForm1::MdiArea_SubWindowActivated(QMdiSubWindow* frame) {
    // The area passes through "no active window" and back while focus moves inside a page
    // (a locked button loses it): only another page becoming active counts.
    QWidget* page = frame ? frame->widget() : nullptr;
    if (!page || page == activePage_) return;
    QWidget* previous = activePage_;
    activePage_ = page;
    forms::DispatchActivation(previous, page);
}

void MDIForm1::excMDIform() {
    for (const PageButtonRow* row : PageTableBy(&PageButtonRow::excOrder)) {
        QPushButton* button = this->*row->button;
        if (!IsHighlighted(button)) continue;
        SetHighlighted(button, false);
        const auto link = PageLinks().constFind(QLatin1String(row->name));
        if (link != PageLinks().cend() && link->toggling && link->isLoaded()) link->page()->parentWidget()->hide();
        return;
    }
}

void MDIForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) MDIForm_Activate();
    QMainWindow::changeEvent(event);
}

void MDIForm1::MDIForm_Activate() {
    Command14->setVisible(CommTransMethod == QLatin1String("RS485"));
}

void MDIForm1::ComPort_Click() {
    FrmCSet* dialog = FrmCSet::instance();
    dialog->SetCaptions();
    dialog->show();
}

void MDIForm1::versionInfo_Click() {
    windowing::ShowInFront(frmAbout::instance());
}

void MDIForm1::calcSensorSpacing_Click() {
    windowing::ShowInFront(frmCalc::instance());
}

// Closing: refused while a sequence runs; otherwise the optional parameter file, the
// configuration write-back (the unit history after the SYSTEM and COMM keys even when those
// failed; a failure is reported once, and the program closes all the same) and the closing of
// every window.
void MDIForm1::Form_Unload(bool& cancel) {
    if (CommBusy) {
        cancel = true;
        return;
    }
    if (dialogs::MsgBox(LoadResString(4500), dialogs::vbYesNo | dialogs::vbInformation | dialogs::vbDefaultButton2,
                        kProductName) == dialogs::vbYes) {
        SaveParameterFileOnClosing();
    }
    const bool settingsWritten = WriteSystemIni(IniPath);
    const bool historyWritten = WriteUnitHistory(IniPath);
    if (!settingsWritten || !historyWritten) ReportFileNotWritten(IniPath);
    UnloadAllForms();
    AppActive = false;
}

void MDIForm1::SaveParameterFileOnClosing() {
    const QString file = AskParameterFileToSave(CurParamFile);
    if (file.isEmpty()) return;
    CurParamFile = file;
    if (IsConfigurationFile(file)) {
        RefuseConfigurationFile();
        return;
    }
    Taihi_AllForms();
    WriteParameterFile(file);
}

void MDIForm1::setParam_Click() {
    SaveParameterFile();
}

void MDIForm1::readparam_Click() {
    OpenParameterFile();
}

void UnloadAllForms() {
    // The main window calls this from its own closing, which goes on once this returns.
    for (QWidget* form : forms::LoadedForms()) {
        if (!qobject_cast<MDIForm1*>(form)) forms::Unload(form);
    }
    if (MDIForm1::isLoaded()) MDIForm1::instance()->ClosePort();
}
