/*
 * Builds the wait dialog, a title-less box whose own raised frame holds the title, step text,
 * progress bar and CANCEL, and turns a CANCEL click into the shared MaintCancel flag.
 */
#include "firmware/frmmaint_wait.h"

#include <QFrame>
#include <QVBoxLayout>

#include "firmware/md_maint.h"

frmMaint_Wait::frmMaint_Wait() {
    setObjectName(QStringLiteral("frmMaint_Wait"));
    // CustomizeWindowHint with no title hints leaves no title bar or close button; with reject and
    // closeEvent overridden, neither Escape nor closing dismisses the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    lblTitle = new QLabel;
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblMssg = new QLabel;
    lblMssg->setObjectName(QStringLiteral("lblMssg"));
    lblMssg->setTextFormat(Qt::PlainText);
    pbWait = new QProgressBar;
    pbWait->setObjectName(QStringLiteral("pbWait"));
    pbWait->setTextVisible(false);
    cmdCan = new QPushButton(QStringLiteral("CANCEL"));
    cmdCan->setObjectName(QStringLiteral("cmdCan"));
    // Without a title bar the dialog draws its own edge.
    auto* edge = new QFrame(this);
    edge->setFrameStyle(QFrame::Panel | QFrame::Raised);
    edge->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge);
    auto* layout = new QVBoxLayout(edge);
    layout->addWidget(lblTitle);
    layout->addWidget(lblMssg);
    layout->addWidget(pbWait);
    layout->addWidget(cmdCan, 0, Qt::AlignHCenter);
    setMinimumWidth(380);
    connect(cmdCan, &QPushButton::clicked, this, &frmMaint_Wait::cmdCan_Click);
}

void frmMaint_Wait::cmdCan_Click() {
    // Only raises the flag: the dialog stays up and the module under way runs to its end.
    MaintCancel = true;
}
