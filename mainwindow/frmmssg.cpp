/*
 * Offers the choice between the normal program and the firmware tool. The loader button sets
 * StartChoice to 2 and closes the dialog. The download button hides the start screen, closes the
 * dialog and shows the tool. It then polls every 20 ms until MaintEnded becomes 1, reports a
 * normal end and sets StartChoice to 1.
 */
#include "mainwindow/frmmssg.h"

#include <QHBoxLayout>

#include "core/globals.h"
#include "core/strings.h"
#include "firmware/frmmaint_main.h"
#include "firmware/md_maint.h"
#include "mainwindow/start_screen.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

namespace {
constexpr int kStringNormalEnd = 4370;
}  // namespace

frmMssg::frmMssg() {
    setObjectName(QStringLiteral("frmMssg"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    cmdDown = new QPushButton(this);
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    cmdLoader = new QPushButton(this);
    cmdLoader->setObjectName(QStringLiteral("cmdLoader"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cmdDown);
    layout->addWidget(cmdLoader);
    connect(cmdDown, &QPushButton::clicked, this, &frmMssg::cmdDown_Click);
    connect(cmdLoader, &QPushButton::clicked, this, &frmMssg::cmdLoader_Click);
}

void frmMssg::Form_Load() {
    LangOffset = LangFlag != 0 ? 5000 : 0;
    setWindowTitle(LoadResString(4420));
    cmdDown->setText(LoadResString(1090));
    cmdLoader->setText(LoadResString(4410));
    // Sizing comes after the captions are set, so the fixed size fits the loaded texts.
    setFixedSize(sizeHint());
}

void frmMssg::Form_Unload(bool& cancel) {
    cancel = StartChoice == 0 && !toolChosen_;
}

void frmMssg::cmdLoader_Click() {
    StartChoice = 2;
    unload();
}

// The firmware tool runs in place of the program, which ends once the tool is closed. The
// start screen shows again as the tool goes, so the program is never left without a window.
void frmMssg::cmdDown_Click() {
    QWidget* startScreen = CurrentStartScreen();
    startScreen->hide();
    // Set before unload: StartChoice is still 0 here, so without this flag Form_Unload would
    // cancel the close.
    toolChosen_ = true;
    unload();
    // Cleared before the tool shows, so the wait below cannot end on a value left over from an
    // earlier run.
    MaintEnded = 0;
    frmMaint_MAIN* tool = frmMaint_MAIN::instance();
    connect(tool, &frmMaint_MAIN::unloaded, startScreen, &QWidget::show);
    tool->show();
    while (MaintEnded != 1) clock_ms::WaitMs(20);
    dialogs::MsgBox(LoadResString(kStringNormalEnd), dialogs::vbInformation, kProductName);
    StartChoice = 1;
}
