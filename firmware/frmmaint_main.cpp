/*
 * Main window of the firmware download tool: a download tab that sends the chosen modules from a
 * folder to the instrument, and an upload tab that runs a verification of the chosen modules or a
 * version check. Execute checks the current tab's input, locks the window and posts a job to a
 * FirmwareLoader that runs on transferThread_. The loader answers through queued signals that
 * drive the wait dialog, the result cells and message boxes, and its finished signal ends the job.
 * resultCells_ names the array that module results go to, and jobRunning_ refuses a close while a
 * job runs.
 */
#include "firmware/frmmaint_main.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/globals.h"
#include "firmware/frmmaint_comm.h"
#include "firmware/frmmaint_wait.h"
#include "firmware/loader_jobs.h"
#include "firmware/md_maint.h"
#include "firmware/module_files.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

namespace {

// The read-back tab names the modules as the write tab does, but keeps its own long-standing
// spelling of the first one.
QString ReadBackCaption(int module) {
    return module == 0 ? QStringLiteral("SYSTEM EXECUTTON MODULE") : QLatin1String(ModuleTable()[module].title);
}

const QString kToolTitle = QStringLiteral("Download Tool");
const QString kCompleted = QStringLiteral("Processing has been completed.");

// Gives object names such as "chkModule(2)", the indexed control names used across the window.
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Read-only, centred cells of fixed width 110 that show one module's result text.
QLineEdit* ResultCell(const char* name, int index, QWidget* parent) {
    auto* cell = new QLineEdit(parent);
    cell->setObjectName(Indexed(name, index));
    cell->setReadOnly(true);
    cell->setAlignment(Qt::AlignCenter);
    cell->setFixedWidth(110);
    return cell;
}

// Success shows black text and failure red (255, 0, 0); only the Text role of the box's palette
// changes.
void SetTextColour(QLineEdit* box, bool black) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, black ? QColor(Qt::black) : QColor(255, 0, 0));
    box->setPalette(palette);
}

// The file name without its ".bin", as the read-back file's name begins.
QString BaseName(const FirmwareModule& module) {
    // completeBaseName drops only the last suffix, so a name like "a.b.bin" gives "a.b".
    return QFileInfo(QString::fromLatin1(module.fileName)).completeBaseName();
}

}  // namespace

frmMaint_MAIN::frmMaint_MAIN() {
    setObjectName(QStringLiteral("frmMaint_MAIN"));
    setWindowTitle(QStringLiteral("QLX Download Tool"));
    // An action straight on the menu bar with no menu under it; triggering it opens the port
    // dialog.
    MENU_COMM = menuBar()->addAction(QStringLiteral("Communication"));
    MENU_COMM->setObjectName(QStringLiteral("MENU_COMM"));

    auto* central = new QWidget(this);
    SSTab1 = new QTabWidget(central);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Tab index 0 is the download and 1 the upload; cmdEXE_Click chooses the job by this index.
    SSTab1->addTab(BuildDownloadTab(), QStringLiteral("DOWNLOAD ( PC => KRD )"));
    SSTab1->addTab(BuildUploadTab(), QStringLiteral("UPLOAD ( KRD => PC )"));
    cmdEXE = new QPushButton(QStringLiteral("Execute"), central);
    cmdEXE->setObjectName(QStringLiteral("cmdEXE"));
    cmdQuit = new QPushButton(QStringLiteral("Quit"), central);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    for (QPushButton* button : {cmdEXE, cmdQuit}) button->setMinimumWidth(110);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdEXE);
    buttons->addWidget(cmdQuit);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    setCentralWidget(central);

    // StatusPanel1 takes the whole bar (stretch 1), and its plain text format keeps a message from
    // being read as rich text.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusBar1(1)"));
    StatusPanel1->setTextFormat(Qt::PlainText);
    StatusBar1->addWidget(StatusPanel1, 1);
    setStatusBar(StatusBar1);

    connect(MENU_COMM, &QAction::triggered, this, &frmMaint_MAIN::MENU_COMM_Click);
    connect(cmdEXE, &QPushButton::clicked, this, &frmMaint_MAIN::cmdEXE_Click);
    // cmdFolder and cmdUP exist by now because the tab builders above created them; a connect made
    // before them would have had null senders.
    connect(cmdFolder, &QPushButton::clicked, this, &frmMaint_MAIN::cmdFolder_Click);
    connect(cmdUP, &QPushButton::clicked, this, &frmMaint_MAIN::cmdUP_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmMaint_MAIN::cmdQuit_Click);
    // Comes last, so the loader thread starts only once the window is fully built.
    ConnectLoader();
}

// Reached during a job only when the program itself goes; the job then stops after its
// current module instead of starting the next.
frmMaint_MAIN::~frmMaint_MAIN() {
    // Set before the thread is asked to quit; quit takes effect once the loader returns to the
    // thread's event loop, and wait blocks until the thread has ended.
    MaintCancel = true;
    transferThread_.quit();
    transferThread_.wait();
    // Deleted only after wait, so no job can still be running on the loader.
    delete loader_;
}

QWidget* frmMaint_MAIN::BuildDownloadTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    // Label2[0] and Label2[1] are the folder prompts of the two tabs; each builder fills its own
    // entry.
    Label2[0] = new QLabel(QStringLiteral("Specify the folder"), tab);
    Label2[0]->setObjectName(Indexed("Label2", 0));
    txtDown = new QLineEdit(tab);
    txtDown->setObjectName(QStringLiteral("txtDown"));
    txtDown->setReadOnly(true);
    cmdFolder = new QPushButton(QStringLiteral("Folder"), tab);
    cmdFolder->setObjectName(QStringLiteral("cmdFolder"));
    grid->addWidget(Label2[0], 0, 0, 1, 3);
    grid->addWidget(txtDown, 1, 0, 1, 2);
    grid->addWidget(cmdFolder, 1, 2);
    // Module i's check box takes row 2 + 2i and its file name row 3 + 2i, and its result cell
    // spans both; module 1, for example, takes rows 4 and 5.
    for (int i = 0; i < 4; ++i) {
        chkModule[i] = new QCheckBox(QLatin1String(ModuleTable()[i].title), tab);
        chkModule[i]->setObjectName(Indexed("chkModule", i));
        // Label1 entries 4 to 7 belong to this tab; the upload tab uses 0 to 3.
        Label1[4 + i] = new QLabel(QStringLiteral("( %1 )").arg(QLatin1String(ModuleTable()[i].fileName)), tab);
        Label1[4 + i]->setObjectName(Indexed("Label1", 4 + i));
        txtDL_Result[i] = ResultCell("txtDL_Result", i, tab);
        grid->addWidget(chkModule[i], 2 + 2 * i, 0, 1, 2);
        grid->addWidget(txtDL_Result[i], 2 + 2 * i, 2, 2, 1, Qt::AlignVCenter);
        grid->addWidget(Label1[4 + i], 3 + 2 * i, 0, 1, 2);
        Label1[4 + i]->setContentsMargins(24, 0, 0, 6);
    }
    // Row 10, after the last module's rows 8 and 9, takes the spare height, so that the module
    // rows stay at the top.
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(1, 1);
    return tab;
}

QWidget* frmMaint_MAIN::BuildUploadTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    Label2[1] = new QLabel(QStringLiteral("Specify the folder"), tab);
    Label2[1]->setObjectName(Indexed("Label2", 1));
    txtUp = new QLineEdit(tab);
    txtUp->setObjectName(QStringLiteral("txtUp"));
    txtUp->setReadOnly(true);
    cmdUP = new QPushButton(QStringLiteral("Folder"), tab);
    cmdUP->setObjectName(QStringLiteral("cmdUP"));
    grid->addWidget(Label2[1], 0, 0, 1, 2);
    grid->addWidget(txtUp, 1, 0);
    grid->addWidget(cmdUP, 1, 1);

    Frame1 = new QGroupBox(QStringLiteral("SELECT"), tab);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QGridLayout(Frame1);
    optSEL_UP[0] = new QRadioButton(QStringLiteral("VERIFICATION"), Frame1);
    optSEL_UP[0]->setObjectName(Indexed("optSEL_UP", 0));
    frame->addWidget(optSEL_UP[0], 0, 0, 1, 2);
    // In the frame, VERIFICATION takes row 0, module i rows 1 + 2i and 2 + 2i, VERSION CHECK row 9
    // and the version text row 10.
    for (int i = 0; i < 4; ++i) {
        const FirmwareModule& module = ModuleTable()[i];
        chkModule_up[i] = new QCheckBox(ReadBackCaption(i), Frame1);
        chkModule_up[i]->setObjectName(Indexed("chkModule_up", i));
        // Shows the module file and the name pattern of the file made from it, e.g. "( x.bin
        // <=>Make File : x_yyyymmddhhmmss.bin )".
        Label1[i] = new QLabel(QStringLiteral("( %1 <=>Make File : %2_yyyymmddhhmmss.bin )")
                                   .arg(QLatin1String(module.fileName), BaseName(module)),
                               Frame1);
        Label1[i]->setObjectName(Indexed("Label1", i));
        Label1[i]->setContentsMargins(24, 0, 0, 6);
        txtResult[i] = ResultCell("txtResult", i, Frame1);
        frame->addWidget(chkModule_up[i], 1 + 2 * i, 0);
        frame->addWidget(txtResult[i], 1 + 2 * i, 1, 2, 1, Qt::AlignVCenter);
        frame->addWidget(Label1[i], 2 + 2 * i, 0);
    }
    // Both radio buttons have Frame1 as parent, so Qt's auto-exclusivity lets only one of them be
    // checked at a time.
    optSEL_UP[1] = new QRadioButton(QStringLiteral("VERSION CHECK"), Frame1);
    optSEL_UP[1]->setObjectName(Indexed("optSEL_UP", 1));
    txtVer = new QLineEdit(Frame1);
    txtVer->setObjectName(QStringLiteral("txtVer"));
    txtVer->setReadOnly(true);
    frame->addWidget(optSEL_UP[1], 9, 0);
    frame->addWidget(txtVer, 10, 0, 1, 2);
    frame->setColumnStretch(0, 1);
    grid->addWidget(Frame1, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    return tab;
}

// The loader lives in its own thread. Results and progress come as queued signals; a message
// box holds the job until the user has closed it, as it would in one thread.
void frmMaint_MAIN::ConnectLoader() {
    loader_ = new FirmwareLoader(loader::TimingInUse());
    // From here on, calls posted to the loader with QMetaObject::invokeMethod run on
    // transferThread_ and not in the window's thread.
    loader_->moveToThread(&transferThread_);
    connect(loader_, &FirmwareLoader::waitShown, this, &frmMaint_MAIN::ShowWait);
    connect(loader_, &FirmwareLoader::waitStep, this, &frmMaint_MAIN::StepWait);
    connect(loader_, &FirmwareLoader::waitClosed, this, &frmMaint_MAIN::CloseWait);
    connect(loader_, &FirmwareLoader::moduleResult, this, &frmMaint_MAIN::ShowModuleResult);
    connect(loader_, &FirmwareLoader::versionResult, this, &frmMaint_MAIN::ShowVersion);
    // BlockingQueuedConnection halts the loader's thread until ShowMessage returns, so the job
    // waits for the box to close; the loader must emit message only from transferThread_, since a
    // blocking connection within the receiver's own thread deadlocks in Qt.
    connect(loader_, &FirmwareLoader::message, this, &frmMaint_MAIN::ShowMessage, Qt::BlockingQueuedConnection);
    // finished ends a job the same way cmdEXE_Click ends a job that did not start.
    connect(loader_, &FirmwareLoader::finished, this, &frmMaint_MAIN::EndJob);
    // The thread's event loop stays idle until Execute posts a job.
    transferThread_.start();
}

void frmMaint_MAIN::Form_Load() {
    // The folder boxes get a 9-point font chosen by UserLcid: 1041 picks the first face, any other
    // value the second.
    const QFont folderFont(UserLcid == 1041 ? QStringLiteral("ＭＳ ゴシック") : QStringLiteral("Times New Roman"), 9);
    txtDown->setFont(folderFont);
    txtUp->setFont(folderFont);
    // The tool's port starts from the main program's configured port number, e.g. CommPortNo "3"
    // gives "COM3", which the port dialog then finds in its list.
    SetMaintPortName(QStringLiteral("COM") + CommPortNo);
    SSTab1->setCurrentIndex(0);
    optSEL_UP[0]->setChecked(true);
    // The loop begins at 1, so only modules 1 to 3 and their file labels are set visible here.
    for (int i = 1; i < 4; ++i) {
        chkModule[i]->setVisible(true);
        Label1[4 + i]->setVisible(true);
    }
    resize(620, 500);
}

// A transfer under way is never cut off: the window is disabled then, and a close that still
// reaches it is refused.
void frmMaint_MAIN::Form_Unload(bool& cancel) {
    if (jobRunning_) {
        // Setting cancel refuses the close, and nothing else of the unload runs.
        cancel = true;
        return;
    }
    // MaintEnded, the port dialog's unload and the unloaded signal follow only a close that was
    // accepted.
    MaintEnded = 1;
    frmMaint_COMM::unload();
    emit unloaded();
}

void frmMaint_MAIN::cmdEXE_Click() {
    StatusPanel1->clear();
    windowing::SetWaitCursor(true);
    EnableControls(false);
    // The window is locked and jobRunning_ set before any job is posted, so neither a close nor a
    // second Execute reaches the window while the loader works.
    jobRunning_ = true;
    bool started = false;
    if (SSTab1->currentIndex() == 1) {
        started = UploadExecute();
    } else {
        // The download cells are emptied before the folder check, so a refused download leaves
        // them empty too; the upload tab empties its cells only once its input passes.
        for (QLineEdit* cell : txtDL_Result) cell->clear();
        started = DownloadExecute();
    }
    // A job that did not start still ends through EndJob, which shows the completion message and
    // unlocks the window.
    if (!started) EndJob();
}

void frmMaint_MAIN::EndJob() {
    jobRunning_ = false;
    // Cleared so that module results arriving after the job reach no cell.
    resultCells_ = nullptr;
    windowing::SetWaitCursor(false);
    dialogs::MsgBox(kCompleted, dialogs::vbInformation, kToolTitle);
    StatusPanel1->setText(kCompleted);
    EnableControls(true);
}

// The window's contents and menu; the wait dialog, a window of its own, stays live.
void frmMaint_MAIN::EnableControls(bool on) {
    for (QWidget* control : std::initializer_list<QWidget*>{SSTab1, cmdEXE, cmdQuit, cmdFolder, cmdUP})
        control->setEnabled(on);
    centralWidget()->setEnabled(on);
    menuBar()->setEnabled(on);
}

bool frmMaint_MAIN::CheckFolder(const QString& folder) {
    // An empty entry and a path that is not an existing folder each get their own message and stop
    // the job.
    if (folder.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("Please enter the folder"), dialogs::vbCritical, kToolTitle);
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        dialogs::MsgBox(QStringLiteral("Folder does not exist"), dialogs::vbCritical, kToolTitle);
        return false;
    }
    return true;
}

bool frmMaint_MAIN::DownloadExecute() {
    const QString folder = txtDown->text().trimmed();
    if (!CheckFolder(folder)) return false;
    // Module indices go in ascending order; here, unlike in the verification, an empty list still
    // posts the job.
    QList<int> modules;
    for (int i = 0; i < 4; ++i)
        if (chkModule[i]->isChecked()) modules << i;
    // Set before the job is posted, so the first moduleResult finds its array.
    resultCells_ = &txtDL_Result;
    // The lambda holds its own copies of the port name, folder and module list taken now, and it
    // runs on transferThread_.
    QMetaObject::invokeMethod(loader_, [loader = loader_, port = MaintPortName(), folder, modules] {
        loader->RunDownload(port, folder, modules);
    });
    return true;
}

bool frmMaint_MAIN::UploadExecute() {
    if (optSEL_UP[0]->isChecked()) {
        const QString folder = txtUp->text().trimmed();
        if (!CheckFolder(folder)) return false;
        QList<int> modules;
        for (int i = 0; i < 4; ++i)
            if (chkModule_up[i]->isChecked()) modules << i;
        // Verification needs at least one module; this refusal comes before the result cells are
        // touched.
        if (modules.isEmpty()) {
            dialogs::MsgBox(QStringLiteral("Please check the verification module"), dialogs::vbCritical, kToolTitle);
            return false;
        }
        for (QLineEdit* cell : txtResult) cell->clear();
        resultCells_ = &txtResult;
        QMetaObject::invokeMethod(loader_, [loader = loader_, port = MaintPortName(), folder, modules] {
            loader->RunVerification(port, folder, modules);
        });
        return true;
    }
    if (optSEL_UP[1]->isChecked()) {
        // A version check answers through versionResult into txtVer; resultCells_ is not set here.
        txtVer->clear();
        QMetaObject::invokeMethod(loader_,
                                  [loader = loader_, port = MaintPortName()] { loader->RunVersionCheck(port); });
        return true;
    }
    // Reached with neither option checked; the job does not start.
    dialogs::MsgBox(QStringLiteral("Please select a VERSION CHECK and VERIFICATION"), dialogs::vbInformation,
                    kToolTitle);
    return false;
}

QString frmMaint_MAIN::SelectFolder() {
    return dialogs::BrowseForFolder(QStringLiteral("Please choose a folder."),
                                    QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

void frmMaint_MAIN::cmdFolder_Click() {
    const QString folder = SelectFolder();
    // An empty answer leaves the box as it was; toNativeSeparators shows the path with the
    // platform's separators, e.g. backslashes on Windows.
    if (!folder.isEmpty()) txtDown->setText(QDir::toNativeSeparators(folder));
}

void frmMaint_MAIN::cmdUP_Click() {
    const QString folder = SelectFolder();
    if (!folder.isEmpty()) txtUp->setText(QDir::toNativeSeparators(folder));
}

void frmMaint_MAIN::cmdQuit_Click() {
    unload();
}

// The port dialog has no owner: it may stay open beside the tool.
void frmMaint_MAIN::MENU_COMM_Click() {
    frmMaint_COMM* dialog = frmMaint_COMM::instance();
    // show followed by activateWindow brings the dialog forward even when it is already open.
    dialog->show();
    dialog->activateWindow();
}

void frmMaint_MAIN::ShowWait(const QString& title, const QString& message, int maximum) {
    frmMaint_Wait* wait = frmMaint_Wait::instance();
    // Reparenting with the wait dialog's own window flags keeps it a separate window above the
    // tool instead of making it a child widget.
    wait->setParent(this, wait->windowFlags());
    wait->lblTitle->setText(title);
    wait->lblMssg->setText(message);
    // Each show starts the bar again at 0 in the new range; maximum 4, for example, allows the
    // steps 0 to 4.
    wait->pbWait->setRange(0, maximum);
    wait->pbWait->setValue(0);
    wait->show();
}

void frmMaint_MAIN::StepWait(int value, const QString& message) {
    frmMaint_Wait* wait = frmMaint_Wait::instance();
    wait->pbWait->setValue(value);
    // An empty message keeps the previous text, so a step can move the bar alone.
    if (!message.isEmpty()) wait->lblMssg->setText(message);
}

void frmMaint_MAIN::CloseWait() {
    frmMaint_Wait::unload();
}

void frmMaint_MAIN::ShowModuleResult(int index, const QString& text, bool success) {
    if (!resultCells_) return;
    // index is the module's place in the four-cell array, so the loader must send a value from 0
    // to 3.
    QLineEdit* cell = (*resultCells_)[size_t(index)];
    cell->setText(text);
    SetTextColour(cell, success);
}

void frmMaint_MAIN::ShowVersion(const QString& text, bool success) {
    txtVer->setText(text);
    // The version box takes the same black or red text as the module cells.
    SetTextColour(txtVer, success);
}

void frmMaint_MAIN::ShowMessage(const QString& text, int style) {
    // Runs in the window's thread while the loader waits on the blocking connection.
    dialogs::MsgBox(text, style, kToolTitle);
}
