/*
 * Builds a frameless wait dialog with a plain-text message, a progress bar without text and a
 * CANCEL button. CANCEL only sets the global WaitCancel flag, and close events and reject are
 * ignored, so only the code that opened the dialog can close it.
 */
#include "pages/trend/frmwait.h"

#include <QCloseEvent>
#include <QFrame>
#include <QVBoxLayout>

#include "core/globals.h"

frmWait::frmWait(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmWait"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    lblMssg = new QLabel;
    lblMssg->setObjectName(QStringLiteral("lblMssg"));
    // Plain text keeps a message from being read as rich text.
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
    layout->addWidget(lblMssg);
    layout->addWidget(pbWait);
    layout->addWidget(cmdCan, 0, Qt::AlignHCenter);
    setMinimumWidth(320);
    connect(cmdCan, &QPushButton::clicked, this, &frmWait::cmdCan_Click);
}

void frmWait::closeEvent(QCloseEvent* event) {
    // Ignoring the event stops the window manager's close, and the empty reject() stops Esc as
    // well.
    event->ignore();
}

void frmWait::cmdCan_Click() {
    // The dialog stays open; the code that polls WaitCancel decides when to stop.
    WaitCancel = 1;
}
