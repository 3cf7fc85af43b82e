#pragma once
// The firmware tool's wait dialog: the module under way, its step and progress, and CANCEL,
// which stops the job before its next module. The job opens and closes it; the user cannot.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/forms.h"

class frmMaint_Wait : public forms::DefaultDialog<frmMaint_Wait> {
    Q_OBJECT

public:
    frmMaint_Wait();

    QLabel* lblTitle = nullptr;
    QLabel* lblMssg = nullptr;
    QProgressBar* pbWait = nullptr;
    QPushButton* cmdCan = nullptr;

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override { event->ignore(); }

private:
    void cmdCan_Click();
};
