#pragma once
// The main window: the window the pages open in. It owns the instrument's serial port and the
// status bar whose first panel is the status line of every communication sequence, and it is
// the HostWindow that core and the pages reach it through, installed while it is loaded.

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <array>
#include <memory>

#include "core/host_window.h"
#include "platform/forms.h"
#include "platform/portobject.h"

class QMdiSubWindow;
struct PageButtonRow;

class MDIForm1 : public forms::DefaultForm<MDIForm1, QMainWindow>, public HostWindow {
    Q_OBJECT

public:
    MDIForm1();
    ~MDIForm1() override;

    port::PortObject& Port() override { return *objMSComm; }
    // Opens the port unless it is open already; answers whether it is open.
    bool OpenPort(qint16 port, const QString& settings) override;
    // Closes the port if it is open; answers false when closing failed.
    bool ClosePort();

    // Panel 1: the date and time, a blank and the message.
    void SetStatusLine(const QString& message) override;
    QString StatusLine() const;

    // Panel 3: the unit system.
    void ShowUnitSystem(const QString& text) override;

    // The menus, the End button and the Close item.
    void EnableFrameInput(bool enable) override;
    void SetPageButtonHighlighted(const QString& buttonName, bool highlighted) override;

    // Panel 2: the instrument's display language; a flag outside 0..4 leaves the panel as it was.
    void ShowDisplayLanguage(qint16 flag) override;

    // The four menus switched by the input lock.
    void enableMenubar();
    void disableMenubar();

    std::unique_ptr<port::PortObject> objMSComm;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 4> StatusPanels{};  // status line, display language, unit system, clock

    QAction* ComPort = nullptr;  // serial settings
    QMenu* Parameter = nullptr;  // File
    QAction* setParam = nullptr;
    QAction* readparam = nullptr;
    QAction* calcSensorSpacing = nullptr;
    QAction* versionInfo = nullptr;

    QWidget* Picture1 = nullptr;  // carries the page buttons and End
    // The page buttons, made from the page table (mainwindow/page_links.cpp).
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command13 = nullptr;  // End
    QPushButton* Command14 = nullptr;
    QMdiArea* MdiArea = nullptr;  // the pages open in here

    // Puts the first highlighted page button back to normal and hides its page when that is a
    // page that toggles; the monitoring buttons call it before showing their page.
    void excMDIform();

    static bool IsHighlighted(const QPushButton* button);
    static void SetHighlighted(QPushButton* button, bool highlighted);

    // The file chosen in the last parameter-file dialog.
    QString CurParamFile;

protected:
    void Form_Unload(bool& cancel) override;
    void changeEvent(QEvent* event) override;

private:
    void PageButton_Click(QPushButton* button, const PageButtonRow& row);
    enum class WindowState { Maximised, Normal, AsItWas };
    void ShowPage(QWidget* page, WindowState state);
    // Tells the pages when the active child window changes.
    void MdiArea_SubWindowActivated(QMdiSubWindow* frame);
    QPointer<QWidget> activePage_;
    void MDIForm_Activate();
    void ComPort_Click();
    void versionInfo_Click();
    void calcSensorSpacing_Click();
    void SaveParameterFileOnClosing();
    void setParam_Click();
    void readparam_Click();
    void BuildStatusBar();
    void BuildMenus();
    void BuildButtons();
    void SetMenusEnabled(bool enabled);
};

// Unloads every loaded window but the main window (whose closing calls this), each by its own
// rule, then closes the serial port.
void UnloadAllForms();
