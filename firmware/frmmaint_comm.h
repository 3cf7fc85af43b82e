#pragma once
// The firmware tool's port dialog: the port the tool uses, also kept as the main program's
// port in the configuration file of the program's folder.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/forms.h"

class frmMaint_COMM : public forms::DefaultDialog<frmMaint_COMM> {
    Q_OBJECT

public:
    frmMaint_COMM();

    QLabel* Label1 = nullptr;
    QComboBox* cmbComm = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCan = nullptr;

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
    void cmdCan_Click();
};
