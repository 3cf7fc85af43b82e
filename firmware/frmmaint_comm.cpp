#include "firmware/frmmaint_comm.h"

#include <QGridLayout>

#include "core/config_file.h"
#include "core/globals.h"
#include "firmware/md_maint.h"
#include "platform/dialogs.h"
#include "platform/profile.h"

frmMaint_COMM::frmMaint_COMM() {
    setObjectName(QStringLiteral("frmMaint_COMM"));
    setWindowTitle(QStringLiteral("Communication"));
    Label1 = new QLabel(QStringLiteral("Port Number"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbComm = new QComboBox(this);
    cmbComm->setObjectName(QStringLiteral("cmbComm"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCan = new QPushButton(QStringLiteral("CANCEL"), this);
    cmdCan->setObjectName(QStringLiteral("cmdCan"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(cmbComm, 0, 1, 1, 2);
    layout->addWidget(cmdOK, 1, 1);
    layout->addWidget(cmdCan, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &frmMaint_COMM::cmdOK_Click);
    connect(cmdCan, &QPushButton::clicked, this, &frmMaint_COMM::cmdCan_Click);
    // OK needs a port: the list shows none when the tool's port was none of COM1 to COM10.
    connect(cmbComm, &QComboBox::currentIndexChanged, this, [this](int index) { cmdOK->setEnabled(index >= 0); });
}

void frmMaint_COMM::Form_Load() {
    for (int number = 1; number <= 10; ++number) cmbComm->addItem(QStringLiteral("COM%1").arg(number));
    cmbComm->setCurrentIndex(cmbComm->findText(MaintPortName()));
    cmdOK->setEnabled(cmbComm->currentIndex() >= 0);
    setFixedSize(sizeHint());
}

// The main program opens the chosen port at its next start. Always the configuration file of
// the program's folder, whichever file it names for its settings; only its COMM/PORT changes.
void frmMaint_COMM::cmdOK_Click() {
    const QString name = cmbComm->currentText();
    const QString number = name.mid(3);
    SetMaintPortName(name);
    CommPortNo = number;
    const QString file = DefaultIniPath();
    if (!profile::WritePrivateProfileString(QStringLiteral("COMM"), QStringLiteral("PORT"), number, file)) {
        dialogs::MsgBox(QStringLiteral("The file could not be written: %1").arg(file), dialogs::vbCritical,
                        QStringLiteral("Download Tool"));
        return;
    }
    unload();
}

void frmMaint_COMM::cmdCan_Click() {
    unload();
}
