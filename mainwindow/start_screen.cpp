/*
 * Builds the start screen the three editions share and runs the start-up sequence from it. Loading
 * fills the labels, centres the screen and starts a half-second timer. When it fires, the handler
 * offers the start choice, creates the main window hidden so the port exists, reads the unit
 * system, language and units from the instrument, dresses the main window's captions from the
 * string table and the page table, shows it and unloads the screen. The edition's EditionLook sets
 * the title form, the order of the unit reads and the picture's colour.
 */
#include "mainwindow/start_screen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/globals.h"
#include "core/strings.h"
#include "core/units.h"
#include "mainwindow/first_exchange.h"
#include "mainwindow/frmmssg.h"
#include "mainwindow/main_window.h"
#include "mainwindow/page_links.h"
#include "mainwindow/version_text.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

namespace {

// Delays in milliseconds; the ids below are string-table ids read through LoadResString.
constexpr int kStartDelayMs = 500;
constexpr int kPauseBeforeMainWindowMs = 1000;
constexpr int kStringSetInCommunication = 4280;
constexpr int kStringProductName = 1344;
constexpr int kStringTitlePrefix = 1341;
constexpr int kStringFontName = 1;
constexpr int kStringEnd = 400;

// Only Q426 prefixes the title and only H735 reads the operation mode last; V518 does neither.
const EditionLook kQ426{QStringLiteral("Q426"), true, false, QColor(0x1F, 0x5F, 0xA8)};
const EditionLook kH735{QStringLiteral("H735"), false, true, QColor(0x2E, 0x7D, 0x32)};
const EditionLook kV518{QStringLiteral("V518"), false, false, QColor(0x8E, 0x24, 0xAA)};

QFont CaptionFont(int points) {
    QFont font(UiFontName, points);
    font.setBold(true);
    return font;
}

void DressButton(QPushButton* button, int captionId) {
    // Every page button and End get the same bold 12-point caption font.
    button->setFont(CaptionFont(12));
    button->setText(LoadResString(captionId));
}

}  // namespace

StartScreen::StartScreen(const EditionLook& look) : look_(look) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(480, 300);
    lblProductName = new QLabel(this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblProductName->setGeometry(24, 170, 432, 40);
    QFont nameFont = lblProductName->font();
    nameFont.setPointSize(22);
    nameFont.setBold(true);
    lblProductName->setFont(nameFont);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(24, 214, 432, 22);
    lblWarning = new QLabel(this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setGeometry(24, 256, 432, 22);
    lblWarning->setTextFormat(Qt::PlainText);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &StartScreen::Timer1_Timer);
}

void StartScreen::LoadStartScreen() {
    setObjectName(metaObject()->className());
    lblVersion->setText(VersionText());
    lblProductName->setText(LoadResString(kStringProductName));
    // Centring relies on the fixed size from the constructor, as rect() is 480 x 300 here; with no
    // primary screen the position is left as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Timer1->setInterval(kStartDelayMs);
    Timer1->start();
}

void StartScreen::Timer1_Timer() {
    // Stopped first so the handler runs only once.
    Timer1->stop();
    // false ends start-up here: the screen unloads before the main window is ever created.
    if (!OfferStartChoice()) {
        UnloadStartScreen();
        return;
    }
    lblWarning->setText(QStringLiteral("Get Unit & Language..."));
    // The main window owns the port: it loads, hidden, before the first exchange.
    MDIForm1::instance();
    // When the read fails the units are not read and a message is shown, but the main window is
    // still dressed and shown.
    if (ReadUnitSystemAndLanguage()) ReadUnits();
    else dialogs::MsgBox(LoadResString(kStringSetInCommunication), dialogs::vbInformation, kProductName);
    lblWarning->setText(QStringLiteral("Loader Running..."));
    clock_ms::WaitMs(kPauseBeforeMainWindowMs);
    // Set before dressing, as CaptionFont builds its fonts from UiFontName.
    UiFontName = LoadResString(kStringFontName);
    DressMainWindow();
    MDIForm1::instance()->show();
    MDIForm1::instance()->activateWindow();
    UnloadStartScreen();
}

// Users who may run the firmware tool choose first; false when the tool was used and the
// program is to end.
bool StartScreen::OfferStartChoice() {
    // Every other user level skips the choice and goes on. For the two named levels StartChoice is
    // reset and then polled in 20 ms steps until it becomes 1 or 2; only 2 goes on.
    if (UserLevel != QLatin1String("Pinnace") && UserLevel != QLatin1String("Kestrel")) return true;
    StartChoice = 0;
    frmMssg::instance()->show();
    while (StartChoice != 1 && StartChoice != 2) clock_ms::WaitMs(20);
    return StartChoice == 2;
}

// The unit-system and display-language words in one read (0x0100 and 0x0102).
bool StartScreen::ReadUnitSystemAndLanguage() {
    // Calls the global function of the same name; only on success are the process unit texts
    // cleared.
    if (!::ReadUnitSystemAndLanguage()) return false;
    ClearProcessUnitTexts();
    return true;
}

void StartScreen::ReadUnits() {
    ReadCh1Units();
    // operationModeLast moves the operation-mode read from before the model check to after the
    // energy units; the energy units are read only when ReadModelReg answers 0.
    if (!look_.operationModeLast) ReadOperationMode();
    if (ReadModelReg() == 0) ReadEnergyUnits();
    if (look_.operationModeLast) ReadOperationMode();
}

void StartScreen::DressMainWindow() {
    MDIForm1* main = MDIForm1::instance();
    const QString productName = LoadResString(kStringProductName);
    // With titleWithPrefix the title is the prefix string, a blank and the product name; otherwise
    // the product name alone.
    main->setWindowTitle(look_.titleWithPrefix ? LoadResString(kStringTitlePrefix) + ' ' + productName : productName);
    main->ComPort->setText(LoadResString(1920));
    main->Parameter->setTitle(LoadResString(1655));
    main->setParam->setText(LoadResString(1670));
    main->readparam->setText(LoadResString(1660));
    main->versionInfo->setText(LoadResString(890));
    main->calcSensorSpacing->setText(LoadResString(1381));
    ShowLanguageAndUnitSystem();
    main->StatusBar1->setFont(CaptionFont(10));
    // Each row's button is reached through its member pointer, so the captions follow the table;
    // End is not in the table and is dressed on its own.
    for (const PageButtonRow& row : PageTable()) DressButton(main->*row.button, row.captionId);
    DressButton(main->Command13, kStringEnd);
    // The PV button is shown only when CommTransMethod is RS485.
    main->Command14->setVisible(CommTransMethod == QLatin1String("RS485"));
}

// The edition's picture, drawn here: a pipe with two clamp-on sensors and the signal path.
void StartScreen::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fixed pixel sizes for the 480 x 300 screen: an accent strip 8 high at the top, the pipe, one
    // sensor above it and one below.
    painter.fillRect(rect(), QColor(0xF4, 0xF6, 0xF8));
    painter.fillRect(QRect(0, 0, width(), 8), look_.accent);
    const QRect pipe(40, 70, 400, 56);
    QLinearGradient metal(pipe.topLeft(), pipe.bottomLeft());
    metal.setColorAt(0, QColor(0xB0, 0xB8, 0xC0));
    metal.setColorAt(0.5, QColor(0xE8, 0xEC, 0xF0));
    metal.setColorAt(1, QColor(0x90, 0x98, 0xA0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal);
    painter.drawRoundedRect(pipe, 6, 6);
    painter.setBrush(look_.accent);
    painter.drawRoundedRect(QRect(130, 44, 56, 26), 4, 4);
    painter.drawRoundedRect(QRect(294, 126, 56, 26), 4, 4);
    painter.setPen(QPen(look_.accent.lighter(150), 2, Qt::DashLine));
    // From the upper sensor's centre (130 + 28 = 158) at the pipe's top edge to the lower sensor's
    // centre (294 + 28 = 322) at its bottom edge.
    painter.drawLine(QPoint(158, 70), QPoint(322, 126));
    painter.setPen(look_.accent);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(11);
    painter.setFont(font);
    painter.drawText(QRect(300, 16, 160, 22), Qt::AlignRight, look_.editionCode);
}

// Each edition class only passes its EditionLook; frmSplash is the H735 one.
frmSplash_Q426::frmSplash_Q426() : DefaultForm(kQ426) {}
frmSplash::frmSplash() : DefaultForm(kH735) {}
frmSplash_V518::frmSplash_V518() : DefaultForm(kV518) {}

QWidget* CurrentStartScreen() {
    // An edition code matching none of the three gives nullptr.
    if (EditionCode == kQ426.editionCode) return frmSplash_Q426::instance();
    if (EditionCode == kH735.editionCode) return frmSplash::instance();
    if (EditionCode == kV518.editionCode) return frmSplash_V518::instance();
    return nullptr;
}

QList<EditionStart>& EditionStarts() {
    // Built once on the first call and returned by reference, so an entry can be replaced.
    static QList<EditionStart> starts{
        {kQ426.editionCode, [] { frmSplash_Q426::instance()->show(); }},
        {kH735.editionCode, [] { frmSplash::instance()->show(); }},
        {kV518.editionCode, [] { frmSplash_V518::instance()->show(); }},
    };
    return starts;
}
