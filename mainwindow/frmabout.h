/*
 * Declares the version dialog with its icon, title, version and OK controls.
 */
#pragma once
// The version dialog.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/forms.h"

// Its texts are set in Form_Load rather than the constructor.
class frmAbout : public forms::DefaultDialog<frmAbout> {
    Q_OBJECT

public:
    frmAbout();

    QLabel* Image1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
};
