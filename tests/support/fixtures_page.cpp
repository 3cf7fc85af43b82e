/*
 * Helpers for the settings-page tests: they decode the frames the simulated instrument received,
 * work controls found by object name as a user would, and run the PageFixture life cycle.
 * StartPageTests runs once. It routes the main port to instrument_ and installs the answering of
 * message boxes. init then resets the instrument and reopens port 1 before each test. cleanup
 * notes what input is still locked, forces everything open, unloads the other forms and clears
 * faults before it fails the test. OpenPageWith drops the requests made by opening the page, so
 * Writes and WrittenAddresses see only the test's own traffic.
 */
#include "tests/support/fixtures_page.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "core/globals.h"
#include "core/input_lock.h"
#include "mainwindow/main_window.h"
#include "platform/appenv.h"
#include "platform/forms.h"
#include "platform/windowing.h"
#include "tests/support/sim_instrument.h"

namespace sim {

namespace {

// Function code of a write-multiple request, checked in the second byte of each frame.
constexpr char kWriteMultiple = 0x10;

}  // namespace

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

QByteArray Body(const QByteArray& frame) {
    return frame.left(frame.size() - 2);
}

QStringList RequestBodies(const SimInstrument& instrument) {
    QStringList bodies;
    for (const QByteArray& frame : instrument.requests()) bodies << Body(frame).toHex(' ').toUpper();
    return bodies;
}

QList<int> WrittenAddresses(const SimInstrument& instrument) {
    QList<int> addresses;
    for (const QByteArray& frame : instrument.requests()) {
        // The register address is bytes 2 and 3, high byte first; "00 10 00 D0 ..." gives 0x00D0.
        // The quint8 casts stop a byte above 0x7F from sign-extending into the high bits.
        if (frame.at(1) == kWriteMultiple) addresses << (quint8(frame.at(2)) << 8 | quint8(frame.at(3)));
    }
    return addresses;
}

void Tick(QCheckBox* box) {
    // Only an unticked box is clicked, so Tick never unticks a box that is already ticked.
    if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton);
}

void ClickTickMark(QCheckBox* box) {
    // Clicks 6 pixels in from the left at half height, where the tick mark is, instead of the
    // widget's centre that QTest uses by default.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void SetTicked(QCheckBox* box, bool ticked) {
    if (box->isChecked() == ticked) return;
    if (box->isEnabled()) ClickTickMark(box);
    else box->setChecked(ticked);
}

void Choose(const QWidget* page, const QString& choice) {
    // "UnitCombo=3" finds the combo box "UnitCombo" and selects index 3. Everything after the
    // first '=' is the code, and a code that is not a number selects index 0.
    FindControl<QComboBox>(page, choice.section('=', 0, 0))->setCurrentIndex(choice.section('=', 1).toInt());
}

void SetItemValue(const QWidget* page, const QString& item, const QString& value) {
    // A combo box wins when both controls exist; the value is then an index, not a text.
    if (auto* list = page->findChild<QComboBox*>(item + "Combo")) list->setCurrentIndex(value.toInt());
    else FindControl<QLineEdit>(page, item + "Text")->setText(value);
}

QString ShownValue(const QWidget* page, const QString& item) {
    // Uses the same lookup order as SetItemValue, so an index set there reads back here as the
    // combo's text.
    if (auto* list = page->findChild<QComboBox*>(item + "Combo")) return list->currentText();
    return FindControl<QLineEdit>(page, item + "Text")->text();
}

QString TypedText(QLineEdit* box, const QString& keys) {
    // Enabling and focusing first let the keys reach the box, and the returned text shows what the
    // box's own key handling kept.
    box->setEnabled(true);
    box->setFocus();
    QTest::keyClicks(box, keys);
    return box->text();
}

void SendLostFocus(QWidget* box) {
    // Delivered at once and straight to the box: focus does not really move, only the box's
    // focus-out handling runs.
    QFocusEvent lostFocus(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &lostFocus);
}

QString MainStatusMessage() {
    return StatusMessage(MDIForm1::instance()->StatusLine());
}

void AnsweredMessages::install() {
    RecordedMessages::install([this](const dialogs::MessageBoxRequest&) {
        // Each box takes the front of the queue. With two queued answers, the first two boxes get
        // them in order and the third gets OK.
        return answers.isEmpty() ? int(dialogs::vbOK) : answers.takeFirst();
    });
}

void AnsweredMessages::clear() {
    boxes.clear();
    answers.clear();
}

MDIForm1* PageFixture::Main() {
    return MDIForm1::instance();
}

void PageFixture::init() {
    ResetForPageTest(instrument_);
    recorded_.clear();
    // A failed OpenPort stops the test here, before its body runs.
    QVERIFY(Main()->OpenPort(1, CommSettings));
}

// The state is taken before the reset and a failure reported after it, so that a test left
// locked does not lock the next one too.
void PageFixture::cleanup() {
    const QStringList locked = InputLeftLocked();
    CommBusy = false;
    windowing::SetWaitCursor(false);
    Main()->EnableFrameInput(true);
    for (QWidget* form : forms::LoadedForms()) {
        if (form != Main()) forms::Unload(form);
    }
    // Clearing the highlights makes OpenPageWith click each page button again in the next test.
    for (QPushButton* button : Main()->findChildren<QPushButton*>()) MDIForm1::SetHighlighted(button, false);
    instrument_.clearFaults();
    QVERIFY2(locked.isEmpty(), qPrintable("The test left input locked: " + locked.join(", ")));
}

QStringList PageFixture::InputLeftLocked() {
    QStringList locked;
    if (CommBusy) locked << "CommBusy";
    if (IsInputLocked()) locked << "an input lock lives";
    if (windowing::IsWaitCursor()) locked << "the wait cursor";
    if (!Main()->Command13->isEnabled()) locked << "End";
    if (!Main()->ComPort->isEnabled()) locked << "the menus";
    if (windowing::IsSysMenuCloseRemoved(Main())) locked << "the main window's Close item";
    return locked;
}

void PageFixture::StartPageTests() {
    appenv::SetProgramFolder(folder_.path());
    RouteMainPortTo(instrument_);
    recorded_.install();
}

void PageFixture::SetModel(int modelCode, int measurementMode) {
    instrument_.setHolding(kModelCodeRegister, quint16(modelCode));
    instrument_.setHolding(kMeasurementModeRegister, quint16(measurementMode));
}

void PageFixture::OpenPageWith(QPushButton* button) {
    Main()->show();
    // A highlighted button means its page already shows, so clicking again is skipped.
    if (!MDIForm1::IsHighlighted(button)) QTest::mouseClick(button, Qt::LeftButton);
    instrument_.clearRequests();
}

QStringList PageFixture::Writes() const {
    QStringList writes;
    for (const QString& body : RequestBodies(instrument_)) {
        // Matches unit address 00 as well as function 0x10, whereas WrittenAddresses checks only
        // the function byte.
        if (body.startsWith("00 10")) writes << body;
    }
    return writes;
}

QSize PageFixture::PageScrollRange(const QWidget* page) {
    const auto* area = FindControl<QScrollArea>(page, "PageScrollArea");
    // Each maximum is zero when the page fits in that direction.
    return {area->horizontalScrollBar()->maximum(), area->verticalScrollBar()->maximum()};
}

QSize PageFixture::PageScrollRangeMaximisedAt1024x768(QWidget* page) {
    // The window is made normal first so that the resize to 1024x768 takes effect. processEvents
    // then lets layouts and scroll ranges settle before they are read.
    Main()->showNormal();
    Main()->resize(1024, 768);
    page->parentWidget()->showMaximized();
    QCoreApplication::processEvents();
    const QSize range = PageScrollRange(page);
    Main()->showMaximized();
    return range;
}

}  // namespace sim
