#pragma once
// The start-up choice: the firmware download tool or the normal program.

#include <QDialog>
#include <QPushButton>

#include "platform/forms.h"

class frmMssg : public forms::DefaultDialog<frmMssg> {
    Q_OBJECT

public:
    frmMssg();

    QPushButton* cmdDown = nullptr;    // Download Program
    QPushButton* cmdLoader = nullptr;  // Loader: the normal program

protected:
    void Form_Load() override;
    // The start-up waits for a choice: the dialog goes only through one of its buttons.
    void Form_Unload(bool& cancel) override;

private:
    void cmdDown_Click();
    void cmdLoader_Click();

    bool toolChosen_ = false;
};
