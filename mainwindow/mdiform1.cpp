/*
 * Builds the main window's menus, page-button bar, child-window area and four-panel status bar,
 * and drives the instrument's serial port. The constructor creates the port object first and then
 * the menus, the buttons and the status bar. OpenPort and ClosePort run each port call through
 * Step, so a failing call is remembered while the later calls still run, and both keep the shared
 * PortOpen flag matched to the port. The status line, the display language, the unit system and
 * the clock are written only through StatusPanels, indexed 0 to 3.
 */
#include "mainwindow/mdiform1.h"

#include <QMenuBar>
#include <QVBoxLayout>
#include <QTime>
#include <QTimer>
#include <functional>

#include "core/globals.h"
#include "core/link.h"
#include "core/status_line.h"
#include "core/strings.h"
#include "platform/clock.h"

namespace {

// Runs one step of a port operation; a failure is remembered and the next step still runs.
void Step(const std::function<void()>& step, bool& failed) {
    // Only port::PortError is caught; any other exception leaves Step. failed is only ever set and
    // never cleared, so after several steps it tells whether any of them failed.
    try {
        step();
    } catch (const port::PortError&) {
        failed = true;
    }
}

// ClosePort pauses this long after every call, whether the port was open or not, so each ClosePort
// takes at least 200 ms.
constexpr int kClosePauseMs = 200;

}  // namespace

MDIForm1::MDIForm1() : objMSComm(port::CreatePortObject()) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(kProductName);
    BuildMenus();
    BuildButtons();
    BuildStatusBar();
    AppActive = true;
}

void MDIForm1::BuildMenus() {
    // Each top-level menu gets the same object name on itself and on its menu action, so it can be
    // found by name either way; its caption stays empty until the start screen's DressMainWindow
    // sets the texts.
    auto addMenu = [this](const char* name) {
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    // ComPort, calcSensorSpacing and versionInfo are made through addMenu with nothing under them;
    // only Parameter gets the two actions.
    ComPort = addMenu("ComPort");
    Parameter = addMenu("Parameter");
    setParam = Parameter->addAction(QString());
    setParam->setObjectName(QStringLiteral("setParam"));
    readparam = Parameter->addAction(QString());
    readparam->setObjectName(QStringLiteral("readparam"));
    calcSensorSpacing = addMenu("calcSensorSpacing");
    versionInfo = addMenu("versionInfo");
}

// Two rows of six buttons, positions in twips (15 to a pixel): columns at 240, 2880, 5520,
// 8160, 10800 and 13440, rows at 120 and 840; 2655 x 735, the last column 1455 wide.
void MDIForm1::BuildButtons() {
    // Ties each button member to its object name and its cell in the six-by-two grid; the list
    // runs along the top row first.
    struct Place {
        QPushButton** button;
        const char* name;
        int column;
        int row;
    };
    const Place places[] = {
        {&Command7, "Command7", 0, 0},  {&Command9, "Command9", 1, 0},   {&Command10, "Command10", 2, 0},
        {&Command4, "Command4", 3, 0},  {&Command11, "Command11", 4, 0}, {&Command14, "Command14", 5, 0},
        {&Command1, "Command1", 0, 1},  {&Command2, "Command2", 1, 1},   {&Command3, "Command3", 2, 1},
        {&Command5, "Command5", 3, 1},  {&Command6, "Command6", 4, 1},   {&Command13, "Command13", 5, 1},
    };
    constexpr int kTwipsPerPixel = 15;
    const int columns[] = {240, 2880, 5520, 8160, 10800, 13440};
    const int rows[] = {120, 840};
    auto* frame = new QWidget(this);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Picture1 = new QWidget(frame);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Bar height in twips: the lower row's top (840), a button's height (735) and the upper row's
    // offset (120) again as a bottom margin, 1695 / 15 = 113 pixels.
    Picture1->setFixedHeight((840 + 735 + 120) / kTwipsPerPixel);
    for (const Place& place : places) {
        auto* button = new QPushButton(Picture1);
        button->setObjectName(QLatin1String(place.name));
        // Column 5 holds Command14 and Command13, the narrow ones: x = 13440 / 15 = 896 and width
        // 1455 / 15 = 97 pixels; the others are 2655 / 15 = 177 wide, and every button is 735 / 15
        // = 49 high.
        const int width = place.column == 5 ? 1455 : 2655;
        button->setGeometry(columns[place.column] / kTwipsPerPixel, rows[place.row] / kTwipsPerPixel,
                            width / kTwipsPerPixel, 735 / kTwipsPerPixel);
        // Makes the button paint its palette's background colour, which a push button otherwise
        // leaves to the style.
        button->setAutoFillBackground(true);
        *place.button = button;
    }
    // Tab order follows PageButtons, not the grid: the lower row from Command1, then the top row
    // from Command7, with End (Command13) last.
    const QList<QPushButton*> order = PageButtons();
    // Each setTabOrder call chains one pair, so twelve buttons take eleven calls, starting from
    // index 1.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    MdiArea = new QMdiArea(frame);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    layout->addWidget(Picture1);
    // Stretch 1 gives all spare height to the child-window area while the button bar keeps its
    // fixed height.
    layout->addWidget(MdiArea, 1);
    setCentralWidget(frame);
    // 14985 twips is 999 pixels, plus 20, so the window opens 1019 x 720.
    resize(14985 / kTwipsPerPixel + 20, 720);
}

QList<QPushButton*> MDIForm1::PageButtons() const {
    return {Command1, Command2, Command3, Command5,  Command6,  Command7,
            Command9, Command10, Command4, Command11, Command14, Command13};
}

void MDIForm1::SetMenusEnabled(bool enabled) {
    // Switches each menu's action rather than the menu, so the title itself greys out in the menu
    // bar and cannot be opened.
    for (QMenu* menu : {ComPort, Parameter, calcSensorSpacing, versionInfo}) menu->menuAction()->setEnabled(enabled);
}

void MDIForm1::enableMenubar() {
    SetMenusEnabled(true);
}

void MDIForm1::disableMenubar() {
    SetMenusEnabled(false);
}

MDIForm1::~MDIForm1() = default;

void MDIForm1::BuildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    // Panel 0 alone gets stretch 1 and takes the spare width. The object names run StatusBar1(1)
    // to StatusBar1(4), one above the index.
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(StatusBar1);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusBar1(%1)").arg(i + 1));
        // Plain text, so a message holding markup characters is never shown as rich text.
        StatusPanels[i]->setTextFormat(Qt::PlainText);
        StatusBar1->addWidget(StatusPanels[i], i == 0 ? 1 : 0);
    }
    // Ticks every second though only hours and minutes are shown, so a new minute appears at most
    // a second late; the text is also set at once below so the panel is not blank for that first
    // second.
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this,
            [this] { StatusPanels[3]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); });
    clock->start(1000);
    StatusPanels[3]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

bool MDIForm1::OpenPort(qint16 port, const QString& settings) {
    // An open port is left as it is, settings included: a call with another port number or
    // settings still answers true.
    if (objMSComm->portOpen()) return true;
    bool failed = false;
    // The port was found closed above, so PortOpen is false here and stays false until every step
    // has succeeded.
    PortOpen = objMSComm->portOpen();
    Step([&] { objMSComm->setCommPort(port); }, failed);
    Step([&] { objMSComm->setSettings(settings); }, failed);
    Step([&] { objMSComm->setPortOpen(true); }, failed);
    // CalcFrameGap is asked even after a failed step; a negative gap counts as a failure,
    // otherwise it becomes FrameGapMs.
    const qint32 gap = CalcFrameGap();
    if (gap < 0) failed = true;
    else FrameGapMs = gap;
    if (!failed) {
        // The line settings follow only a successful open and gap: RTS and DTR off, no
        // handshaking, null bytes kept and binary input.
        objMSComm->setRTSEnable(false);
        objMSComm->setDTREnable(false);
        objMSComm->setHandshaking(port::Handshaking::None);
        objMSComm->setNullDiscard(false);
        objMSComm->setInputMode(port::InputMode::Binary);
        PortOpen = true;
        return true;
    }
    // After any failure the port is closed again, itself through Step; the answer is false whether
    // that close worked or not.
    PortOpen = false;
    Step([&] { objMSComm->setPortOpen(false); }, failed);
    return false;
}

bool MDIForm1::ClosePort() {
    bool failed = false;
    bool answer = true;
    // The flag is read again from the port, so a port already closed answers true without any port
    // call, only the pause.
    PortOpen = objMSComm->portOpen();
    if (PortOpen) {
        Step([&] { objMSComm->setRTSEnable(false); }, failed);
        Step([&] { objMSComm->setPortOpen(false); }, failed);
        // When dropping RTS or closing failed, PortOpen stays true and the answer is false.
        answer = !failed;
        if (answer) PortOpen = false;
    }
    clock_ms::SleepMs(kClosePauseMs);
    return answer;
}

void MDIForm1::ShowDisplayLanguage(qint16 flag) {
    // Indexed by the flag, so flag 2 shows the string with id 2290.
    static const int kLanguageStrings[] = {3890, 2280, 2290, 2300, 2310};  // English .. Spanish
    if (flag >= 0 && flag < 5) StatusPanels[1]->setText(LoadResString(kLanguageStrings[flag]));
}

void MDIForm1::SetStatusLine(const QString& message) {
    // The panel holds what StatusLineText makes of the message, so StatusLine returns that full
    // text rather than the bare message.
    StatusPanels[0]->setText(StatusLineText(message));
}

QString MDIForm1::StatusLine() const {
    return StatusPanels[0]->text();
}
