#pragma once
// The editions' start screens. Half a second after loading, a start screen offers the start-up
// choice to users who may run the firmware tool, makes the first exchanges with the instrument,
// dresses and shows the main window and unloads itself. The three editions share one design
// and differ only in the points of their EditionLook.

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "core/startup.h"
#include "platform/forms.h"

struct EditionLook {
    QString editionCode;
    bool titleWithPrefix;    // main window title "Kx Veltrane3" rather than "Veltrane3"
    bool operationModeLast;  // the operation mode is read after the energy units
    QColor accent;           // the colour of the edition's picture
};

class StartScreen : public QWidget {
    Q_OBJECT

public:
    explicit StartScreen(const EditionLook& look);

    QLabel* lblVersion = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblWarning = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void LoadStartScreen();
    void paintEvent(QPaintEvent* event) override;

private:
    void Timer1_Timer();
    bool OfferStartChoice();
    bool ReadUnitSystemAndLanguage();
    void ReadUnits();
    void DressMainWindow();
    virtual void UnloadStartScreen() = 0;

    EditionLook look_;
};

class frmSplash_Q426 : public forms::DefaultForm<frmSplash_Q426, StartScreen> {
public:
    frmSplash_Q426();

protected:
    void Form_Load() override { LoadStartScreen(); }
    void UnloadStartScreen() override { unload(); }
};

class frmSplash : public forms::DefaultForm<frmSplash, StartScreen> {
public:
    frmSplash();

protected:
    void Form_Load() override { LoadStartScreen(); }
    void UnloadStartScreen() override { unload(); }
};

class frmSplash_V518 : public forms::DefaultForm<frmSplash_V518, StartScreen> {
public:
    frmSplash_V518();

protected:
    void Form_Load() override { LoadStartScreen(); }
    void UnloadStartScreen() override { unload(); }
};

// The start screen of the edition in EditionCode, or nullptr.
QWidget* CurrentStartScreen();

// The start screen shown for each edition code, for Main; a test may replace one.
QList<EditionStart>& EditionStarts();
