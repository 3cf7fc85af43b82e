#include "mainwindow/mdiform1.h"

#include <QMenuBar>
#include <QTime>
#include <QTimer>
#include <functional>

#include "core/globals.h"
#include "core/link.h"
#include "core/status_line.h"
#include "platform/clock.h"

namespace {

// Runs one step of a port operation; a failure is remembered and the next step still runs.
void Step(const std::function<void()>& step, bool& failed) {
    try {
        step();
    } catch (const port::PortError&) {
        failed = true;
    }
}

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
    auto addMenu = [this](const char* name) {
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    ComPort = addMenu("ComPort");
    Parameter = addMenu("Parameter");
    setParam = Parameter->addAction(QString());
    setParam->setObjectName(QStringLiteral("setParam"));
    readparam = Parameter->addAction(QString());
    readparam->setObjectName(QStringLiteral("readparam"));
    calcSensorSpacing = addMenu("calcSensorSpacing");
    versionInfo = addMenu("versionInfo");
}

void MDIForm1::BuildButtons() {
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Command13 = new QPushButton(Picture1);
    Command13->setObjectName(QStringLiteral("Command13"));
    setCentralWidget(Picture1);
}

void MDIForm1::SetMenusEnabled(bool enabled) {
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
    if (objMSComm->portOpen()) return true;
    bool failed = false;
    PortOpen = objMSComm->portOpen();
    Step([&] { objMSComm->setCommPort(port); }, failed);
    Step([&] { objMSComm->setSettings(settings); }, failed);
    Step([&] { objMSComm->setPortOpen(true); }, failed);
    const qint32 gap = CalcFrameGap();
    if (gap < 0) failed = true;
    else FrameGapMs = gap;
    if (!failed) {
        objMSComm->setRTSEnable(false);
        objMSComm->setDTREnable(false);
        objMSComm->setHandshaking(port::Handshaking::None);
        objMSComm->setNullDiscard(false);
        objMSComm->setInputMode(port::InputMode::Binary);
        PortOpen = true;
        return true;
    }
    PortOpen = false;
    Step([&] { objMSComm->setPortOpen(false); }, failed);
    return false;
}

bool MDIForm1::ClosePort() {
    bool failed = false;
    bool answer = true;
    PortOpen = objMSComm->portOpen();
    if (PortOpen) {
        Step([&] { objMSComm->setRTSEnable(false); }, failed);
        Step([&] { objMSComm->setPortOpen(false); }, failed);
        answer = !failed;
        if (answer) PortOpen = false;
    }
    clock_ms::SleepMs(kClosePauseMs);
    return answer;
}

void MDIForm1::SetStatusLine(const QString& message) {
    StatusPanels[0]->setText(StatusLineText(message));
}

QString MDIForm1::StatusLine() const {
    return StatusPanels[0]->text();
}
