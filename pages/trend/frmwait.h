#pragma once
// The wait dialog of the process-value page's Start: a small window without caption that shows
// how many stations' units have been read, and CANCEL, which asks Start to stop after the
// current station. Start opens and closes it; the user cannot.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

class frmWait : public QDialog {
    Q_OBJECT

public:
    explicit frmWait(QWidget* owner);

    QLabel* lblMssg = nullptr;
    QProgressBar* pbWait = nullptr;
    QPushButton* cmdCan = nullptr;

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdCan_Click();
};
