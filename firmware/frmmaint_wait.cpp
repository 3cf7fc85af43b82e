#include "firmware/frmmaint_wait.h"

#include <QVBoxLayout>

#include "firmware/md_maint.h"

frmMaint_Wait::frmMaint_Wait() {
    setObjectName(QStringLiteral("frmMaint_Wait"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblMssg = new QLabel(this);
    lblMssg->setObjectName(QStringLiteral("lblMssg"));
    lblMssg->setTextFormat(Qt::PlainText);
    pbWait = new QProgressBar(this);
    pbWait->setObjectName(QStringLiteral("pbWait"));
    pbWait->setTextVisible(false);
    cmdCan = new QPushButton(QStringLiteral("CANCEL"), this);
    cmdCan->setObjectName(QStringLiteral("cmdCan"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblMssg);
    layout->addWidget(pbWait);
    layout->addWidget(cmdCan, 0, Qt::AlignHCenter);
    setMinimumWidth(380);
    connect(cmdCan, &QPushButton::clicked, this, &frmMaint_Wait::cmdCan_Click);
}

void frmMaint_Wait::cmdCan_Click() {
    MaintCancel = true;
}
