#include "mainwindow/frmmssg.h"

#include <QHBoxLayout>

#include "core/globals.h"
#include "core/strings.h"

frmMssg::frmMssg() {
    setObjectName(QStringLiteral("frmMssg"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    cmdDown = new QPushButton(this);
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    cmdLoader = new QPushButton(this);
    cmdLoader->setObjectName(QStringLiteral("cmdLoader"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cmdDown);
    layout->addWidget(cmdLoader);
    connect(cmdDown, &QPushButton::clicked, this, &frmMssg::cmdDown_Click);
    connect(cmdLoader, &QPushButton::clicked, this, &frmMssg::cmdLoader_Click);
}

void frmMssg::Form_Load() {
    LangOffset = LangFlag != 0 ? 5000 : 0;
    setWindowTitle(LoadResString(4420));
    cmdDown->setText(LoadResString(1090));
    cmdLoader->setText(LoadResString(4410));
    setFixedSize(sizeHint());
}

void frmMssg::Form_Unload(bool& cancel) {
    cancel = StartChoice == 0;
}

void frmMssg::cmdLoader_Click() {
    StartChoice = 2;
    unload();
}

// The firmware download tool is not part of the program yet: the choice stays open.
void frmMssg::cmdDown_Click() {}
