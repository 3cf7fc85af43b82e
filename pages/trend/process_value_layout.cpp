// The process-value page's controls and their layout: the settings frame (both displays'
// channel and item, the cycle, the run buttons) above the stations in two columns, each row a
// station's box and its two display boxes, and the status bar at the foot.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "pages/common/controls.h"
#include "pages/trend/process_value_page.h"

using controls::ArrayName;
using controls::Named;

namespace {

// Stations 1 to 16 in the left column, 17 to 31 in the right one.
constexpr int kRowsPerColumn = 16;

}  // namespace

void Form12::BuildControls() {
    setObjectName(QStringLiteral("Form12"));
    QWidget* body = controls::ScrollingBody(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(BuildSettingFrame(), 1);
    top->addLayout(BuildButtons());
    layout->addLayout(top);
    layout->addWidget(BuildStationColumns(), 1);
    // The keyboard goes through each display's channel and item, then the cycle and the buttons.
    const QList<QWidget*> order{CH_Combo1, cmbDisp1, CH_Combo2, cmbDisp2,   txtCycle,
                                chkCheck,  cmdStart, cmdStop,   cmdSaveCSV, chkStationNo[0]};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    FixTimer = new QTimer(this);
    FixTimer->setObjectName(QStringLiteral("FixTimer"));
    // A coarse timer may fire up to 5 % early: the sweep's ticks keep their interval.
    FixTimer->setTimerType(Qt::PreciseTimer);
    // The status bar stays at the page's foot, outside the part that scrolls on a small screen.
    BuildStatusBar();
    this->layout()->addWidget(StatusBar2);
}

QWidget* Form12::BuildSettingFrame() {
    frmSetting = Named<QGroupBox>(this, QStringLiteral("frmSetting"));
    lblDisp1 = Named<QLabel>(frmSetting, QStringLiteral("lblDisp1"));
    lblDisp2 = Named<QLabel>(frmSetting, QStringLiteral("lblDisp2"));
    CH_Combo1 = Named<QComboBox>(frmSetting, QStringLiteral("CH_Combo1"));
    CH_Combo2 = Named<QComboBox>(frmSetting, QStringLiteral("CH_Combo2"));
    cmbDisp1 = Named<QComboBox>(frmSetting, QStringLiteral("cmbDisp1"));
    cmbDisp2 = Named<QComboBox>(frmSetting, QStringLiteral("cmbDisp2"));
    lblCycle = Named<QLabel>(frmSetting, QStringLiteral("lblCycle"));
    txtCycle = Named<QLineEdit>(frmSetting, QStringLiteral("txtCycle"));
    lblSec = Named<QLabel>(frmSetting, QStringLiteral("lblSec"));
    chkCheck = Named<QCheckBox>(frmSetting, QStringLiteral("chkCheck"));
    txtCycle->setText(QStringLiteral("1"));
    txtCycle->setMaxLength(2);
    txtCycle->setMaximumWidth(60);
    for (QComboBox* list : {CH_Combo1, CH_Combo2}) list->setMinimumWidth(80);
    for (QComboBox* list : {cmbDisp1, cmbDisp2}) list->setMinimumWidth(220);
    auto* grid = new QGridLayout(frmSetting);
    grid->addWidget(lblDisp1, 0, 0);
    grid->addWidget(CH_Combo1, 0, 1);
    grid->addWidget(cmbDisp1, 0, 2);
    grid->addWidget(lblDisp2, 1, 0);
    grid->addWidget(CH_Combo2, 1, 1);
    grid->addWidget(cmbDisp2, 1, 2);
    auto* cycle = new QHBoxLayout;
    cycle->addWidget(lblCycle);
    cycle->addWidget(txtCycle);
    cycle->addWidget(lblSec);
    cycle->addStretch(1);
    grid->addLayout(cycle, 0, 3);
    grid->addWidget(chkCheck, 1, 3);
    grid->setColumnStretch(4, 1);
    return frmSetting;
}

// Beside the settings frame, so that locking the settings leaves Stop usable.
QLayout* Form12::BuildButtons() {
    cmdStart = Named<QPushButton>(this, QStringLiteral("cmdStart"));
    cmdStop = Named<QPushButton>(this, QStringLiteral("cmdStop"));
    cmdSaveCSV = Named<QPushButton>(this, QStringLiteral("cmdSaveCSV"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdStart, cmdStop, cmdSaveCSV}) buttons->addWidget(button);
    return buttons;
}

QWidget* Form12::BuildStationColumns() {
    auto* stations = new QWidget(this);
    auto* grid = new QGridLayout(stations);
    grid->setContentsMargins(0, 2, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < kStations; ++i) {
        chkStationNo[i] = Named<QCheckBox>(stations, ArrayName("chkStationNo", i));
        txtDisp1[i] = Named<QLineEdit>(stations, ArrayName("txtDisp1", i));
        txtDisp2[i] = Named<QLineEdit>(stations, ArrayName("txtDisp2", i));
        // Shown values take no keyboard focus: the Tab key goes from station box to station box.
        txtDisp1[i]->setFocusPolicy(Qt::ClickFocus);
        txtDisp2[i]->setFocusPolicy(Qt::ClickFocus);
        const int row = i % kRowsPerColumn;
        const int column = 4 * (i / kRowsPerColumn);
        grid->addWidget(chkStationNo[i], row, column);
        grid->addWidget(txtDisp1[i], row, column + 1);
        grid->addWidget(txtDisp2[i], row, column + 2);
    }
    for (int column : {1, 2, 5, 6}) grid->setColumnStretch(column, 1);
    grid->setColumnMinimumWidth(3, 16);
    return stations;
}

QSize Form12::sizeHint() const {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QWidget::sizeHint() + QSize(bar, bar);
}

void Form12::BuildStatusBar() {
    StatusBar2 = Named<QStatusBar>(this, QStringLiteral("StatusBar2"));
    StatusBar2->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = Named<QLabel>(StatusBar2, QStringLiteral("StatusBar2(%1)").arg(i + 1));
        StatusPanels[i]->setTextFormat(Qt::PlainText);
        StatusBar2->addWidget(StatusPanels[i], i == 0 ? 1 : 0);
    }
}
