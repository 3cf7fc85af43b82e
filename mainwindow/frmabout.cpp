/*
 * Builds the version dialog: a drawn icon beside the title and version lines, with OK beneath. The
 * texts are filled when the form loads, and OK unloads it.
 */
#include "mainwindow/frmabout.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>

#include "core/strings.h"
#include "mainwindow/version_text.h"

namespace {

// The program's icon: a pipe section with a clamp-on sensor.
QPixmap ProgramIcon() {
    QPixmap icon(48, 48);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x90, 0x98, 0xA0));
    // A grey bar 44 by 14 pixels runs across the middle, from y 20 to 34, and stands for the pipe.
    painter.drawRoundedRect(QRect(2, 20, 44, 14), 3, 3);
    painter.setBrush(QColor(0x1F, 0x5F, 0xA8));
    // The blue block, 20 by 12, runs from y 8 to 20, so it rests on the bar's top edge.
    painter.drawRoundedRect(QRect(14, 8, 20, 12), 2, 2);
    return icon;
}

}  // namespace

frmAbout::frmAbout() {
    setObjectName(QStringLiteral("frmAbout"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ProgramIcon());
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto* layout = new QGridLayout(this);
    // The icon spans both the title row and the version row.
    layout->addWidget(Image1, 0, 0, 2, 1);
    layout->addWidget(lblTitle, 0, 1);
    layout->addWidget(lblVersion, 1, 1);
    layout->addWidget(cmdOK, 2, 1, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load() {
    setWindowTitle(LoadResString(900));
    lblVersion->setText(VersionText());
    lblTitle->setText(LoadResString(4641));
}

void frmAbout::cmdOK_Click() {
    unload();
}
