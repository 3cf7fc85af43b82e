/*
 * GUI tests for the process-setting page Form10, driven through the main window against a
 * simulated instrument. Each case opens the page with its Command1 button and acts as a user
 * would, ticking items, typing texts, choosing list entries and clicking buttons. It then checks
 * the request bodies the instrument received, its registers, the widgets, the status line and the
 * message boxes. messages_ records each message box raised and answers_ queues the replies they
 * take. init clears the saved PROCESS SETTING section and sets the edition code, so each case
 * starts from the same saved state.
 */
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <cmath>

#include "core/globals.h"
#include "core/param_file.h"
#include "core/saved_values.h"
#include "core/units.h"
#include "mainwindow/main_window.h"
#include "mainwindow/page_links.h"
#include "pages/installation/installation_page.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_demo_registers.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace {

using sim::Body;
using sim::Hex;

// A plain page that takes no part in activation, standing in for another settings page.
class OtherPage : public forms::DefaultForm<OtherPage> {};

}  // namespace

// The inherited fixture supplies Page(), Main(), Find, instrument_, messages_ and answers_, used
// by every case below.
class Form10Test : public sim::PageTest<Form10> {
    Q_OBJECT

    // How many characters typing into the box leaves there.
    int TypedLength(const QString& name) {
        // Measures the limit by typing twenty digits into an emptied box and counting what stays.
        auto* box = Find<QLineEdit>(name);
        const QString before = box->text();
        // Text and enabled state are put back afterwards, so measuring a box does not change what
        // later checks see.
        const bool enabled = box->isEnabled();
        box->clear();
        const int length = int(sim::TypedText(box, "12345678901234567890").size());
        box->setText(before);
        box->setEnabled(enabled);
        return length;
    }

    // Opens the page with its page button, as the user does, and forgets the activation's
    // requests.
    void OpenPage() { OpenPageWith(Main()->Command1); }

    // Thin wrappers over the sim helpers, bound to this fixture's instrument and main window.
    void Tick(const QString& name) { sim::Tick(Find<QCheckBox>(name)); }
    QStringList RequestBodies() { return sim::RequestBodies(instrument_); }
    QString StatusMessage() { return sim::MainStatusMessage(); }
    QList<int> WrittenAddresses() { return sim::WrittenAddresses(instrument_); }

private slots:
    // Starts the shared page-test environment once, before the first case.
    void initTestCase() { StartPageTests(); }

    void init() {
        PageFixture::init();
        // The sensor-type list depends on the edition; Q426 gives the default sensor names unless
        // a case sets another.
        EditionCode = "Q426";
        // Clearing the saved section keeps values saved by an earlier case from reaching the page
        // when it opens.
        sim::ClearSavedSection("PROCESS SETTING");
    }

    // ---- Opening through the main window ------------------------------------------------------

    void command1OpensThePageInEnglish() {
        // UnitFlag 1 selects English units, so the length, velocity and viscosity labels show
        // inch, ft/s and E-6ft2/s.
        UnitFlag = 1;
        OpenPage();
        Form10* page = Page();
        auto* frame = qobject_cast<QMdiSubWindow*>(page->parentWidget());
        QVERIFY(frame && frame->isVisible() && frame->isMaximized());
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command1));
        QCOMPARE(page->windowTitle(), QString("PROCESS SETTING"));
        QCOMPARE(page->SetParameter2->tabText(0), QString("INSTALLATION SETUP"));
        QCOMPARE(page->SetParameter2->tabText(1), QString("ENERGY MODE"));
        QCOMPARE(Find<QGroupBox>("Frame8(3)")->title(), QString("ZERO ADJUSTMENT"));
        QCOMPARE(Find<QPushButton>("CmdBtnAdjust")->text(), QString("SET ZERO"));
        QCOMPARE(Find<QCheckBox>("TRANS_FREQUENCY")->text(), QString("PIPE S.V."));
        QCOMPARE(Find<QCheckBox>("chkCheck")->text(), QString("Check ON/OFF"));
        QCOMPARE(Find<QLabel>("Label8(0)")->text(), QString("[inch]"));
        QCOMPARE(Find<QLabel>("Label1(1)")->text(), QString("[ft/s]"));
        QCOMPARE(Find<QLabel>("Label3(0)")->text(), QString("[E-6ft2/s]"));
        // Typing limits in English units: 8 characters for the outer diameter, 5 for the pipe S.V.
        // and 4 for the fluid S.V.
        QCOMPARE(TypedLength("OUTER_DIAMETERText"), 8);
        QCOMPARE(TypedLength("TRANS_FREQUENCYText"), 5);
        QCOMPARE(TypedLength("FLUID_S_VText"), 4);
        // Items in the default face and regular weight inside the bold frames; lists and unit
        // labels regular too.
        const QFont item = Find<QCheckBox>("OUTER_DIAMETER")->font();
        QCOMPARE(item.family(), QApplication::font().family());
        QCOMPARE(item.pointSize(), 12);
        QVERIFY(!item.bold());
        QVERIFY(!Find<QComboBox>("PIPE_MATERIALCombo")->font().bold());
        QVERIFY(!Find<QLineEdit>("OUTER_DIAMETERText")->font().bold());
        QVERIFY(!Find<QLabel>("Label8(0)")->font().bold());
        QCOMPARE(Find<QLabel>("Label8(0)")->font().pointSize(), 8);
        QVERIFY(Find<QGroupBox>("Frame8(0)")->font().bold());
        // Entry 12 of the pipe-material list is the user pipe S.V., the same code that makes
        // TRANS_FREQUENCY available; the fluid list holds 18 entries.
        QCOMPARE(Find<QComboBox>("PIPE_MATERIALCombo")->itemText(12), QString("PIPE S.V."));
        QCOMPARE(Find<QComboBox>("LINING_MATERIALCombo")->itemText(6), QString("PVC"));
        QCOMPARE(Find<QComboBox>("KIND_OF_FLUIDCombo")->count(), 18);
    }

    // Opened as the program opens it, the window shows a whole page where the screen allows.
    void mainWindowOpensToShowAWholePage() {
        OpenPage();
        // Lets the pending layout and show events run, so the sizes read are the settled ones.
        QCoreApplication::processEvents();
        const QSize page = Find<QWidget>("PageBody")->sizeHint();
        // The space the main window spends outside its page area: the window size minus the MDI
        // viewport size.
        const QSize around = Main()->size() - Main()->MdiArea->viewport()->size();
        // The window should fit the page body plus that surround, bounded by the screen's
        // available area.
        const QSize wanted = (page + around).boundedTo(Main()->screen()->availableGeometry().size());
        const QSize window = Main()->frameGeometry().size();
        // The message prints the actual window size when the check fails.
        QVERIFY2(window.width() >= wanted.width() && window.height() >= wanted.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
    }

    // On a 1024 x 768 screen every command button can be brought into view and clicked: on the
    // maximised page by its own scrolling, on a page frame shown at its natural size by the
    // scrolling of the main window's page area.
    void buttonsReachableAt1024x768_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("naturalSize");
        QTest::addColumn<QString>("firstRequest");
        // Writing 100 into OUTER_DIAMETER: two words at 0x00D2 (210), four bytes, value 0x2710 =
        // 10000, the diameter in hundredths of a millimetre.
        const QString write = "00 10 00 D2 00 02 04 00 00 27 10";
        // Read: 0x12 = 18 holding words from 0x00D0 (208).
        const QString read = "00 03 00 D0 00 12";
        // Save starts by reading one word at 0x0150 (336).
        const QString store = "00 03 01 50 00 01";
        QTest::newRow("Setting, maximised") << "SetParameter" << false << write;
        QTest::newRow("READ, maximised") << "ReadParameter" << false << read;
        QTest::newRow("Save, maximised") << "SaveParameter" << false << store;
        QTest::newRow("Setting, natural size") << "SetParameter" << true << write;
        QTest::newRow("READ, natural size") << "ReadParameter" << true << read;
        QTest::newRow("Save, natural size") << "SaveParameter" << true << store;
    }
    void buttonsReachableAt1024x768() {
        QFETCH(QString, button);
        QFETCH(bool, naturalSize);
        QFETCH(QString, firstRequest);
        OpenPage();
        // The window is left at 1024 x 768 in normal state for the case; showMaximized at the end
        // restores it for later cases.
        Main()->showNormal();
        Main()->resize(1024, 768);
        auto* frame = qobject_cast<QMdiSubWindow*>(Page()->parentWidget());
        if (naturalSize) {
            frame->showNormal();
            // Gives the page exactly the body's size hint while keeping the frame's own borders.
            frame->resize(frame->size() - Page()->size() + Find<QWidget>("PageBody")->sizeHint());
        }
        Tick("OUTER_DIAMETER");
        // One ticked item with a valid text, so Set has something to send and its first request is
        // known.
        Find<QLineEdit>("OUTER_DIAMETERText")->setText("100");
        QCoreApplication::processEvents();
        auto* target = Find<QPushButton>(button);
        if (naturalSize) {
            // The natural-size frame must be taller than the visible page area, or the main
            // window's scroll bars would not be tested.
            QVERIFY(frame->height() > Main()->MdiArea->viewport()->height());
            // Both scroll bars are moved to their ends.
            for (QScrollBar* bar : {Main()->MdiArea->horizontalScrollBar(), Main()->MdiArea->verticalScrollBar()})
                bar->setValue(bar->maximum());
        } else {
            // On the maximised page its own scroll area brings the button into view.
            Find<QScrollArea>("PageScrollArea")->ensureWidgetVisible(target);
        }
        const QRegion visible = target->visibleRegion();
        QVERIFY(!visible.isEmpty());
        const QPoint inWindow = target->mapTo(Main(), visible.boundingRect().center());
        QVERIFY(Main()->rect().contains(inWindow));
        // childAt proves nothing covers the button at that point, so a real click would land on
        // it.
        QCOMPARE(Main()->childAt(inWindow), target);
        QTest::mouseClick(target, Qt::LeftButton, {}, visible.boundingRect().center());
        // value(0) yields an empty string instead of failing when no request was sent.
        QCOMPARE(RequestBodies().value(0), firstRequest);
        Main()->showMaximized();
    }

    // Maximised in a 1024x768 main window, either tab shows whole: the page never has to scroll
    // there, so a Read that moves the focus cannot move the controls under the pointer.
    void pageFitsMaximisedAt1024x768_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("installation setup") << 0;
        QTest::newRow("energy mode") << 1;
    }
    void pageFitsMaximisedAt1024x768() {
        QFETCH(int, tab);
        OpenPage();
        Find<QTabWidget>("SetParameter2")->setCurrentIndex(tab);
        // A zero scroll range on both axes means the maximised page fits without scrolling.
        QCOMPARE(PageScrollRangeMaximisedAt1024x768(Page()), QSize(0, 0));
    }

    // Closing the page is no loss of focus: a bad text in the focused box raises no message.
    void closingWithABadTextAsksNothing_data() {
        QTest::addColumn<bool>("byFrame");
        QTest::newRow("frame closed") << true;
        QTest::newRow("page unloaded") << false;
    }
    void closingWithABadTextAsksNothing() {
        QFETCH(bool, byFrame);
        OpenPage();
        // The main window must be active for the box to take keyboard focus.
        QApplication::setActiveWindow(Main());
        Tick("WALL_THICKNESS");
        auto* box = Find<QLineEdit>("WALL_THICKNESSText");
        box->setFocus();
        // abc is no number; a real loss of focus would raise the numeric message, as numericCheck
        // shows.
        QTest::keyClicks(box, "abc");
        QVERIFY(box->hasFocus());
        // Closes either through the frame or by unloading the page class; both must leave the page
        // unloaded.
        if (byFrame) Page()->parentWidget()->close();
        else QVERIFY(Form10::unload());
        QVERIFY(!Form10::isLoaded());
        QVERIFY(messages_.isEmpty());
        // Closing saves the box text as typed, without the numeric check.
        QCOMPARE(Prm_PROCESS_SETTING_WALL_THICKNESS_Data, QString("abc"));
    }

    void anotherPageDeactivatesIt() {
        // Registers a second page button for this case only; the entry is removed at the end so
        // later cases do not see it.
        PageLinks().insert("Command2", {true, [] {}, [] { return static_cast<QWidget*>(OtherPage::instance()); },
                                        [] { return OtherPage::isLoaded(); }});
        OpenPage();
        QTest::mouseClick(Main()->Command2, Qt::LeftButton);
        // The other page hides this one's frame and takes the highlight, but Form10 stays loaded.
        QVERIFY(!Page()->parentWidget()->isVisible());
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command1));
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command2));
        QVERIFY(Form10::isLoaded());
        PageLinks().remove("Command2");
    }

    void pressedAgainHidesAndShowsWithTheSameFields() {
        OpenPage();
        // A changed text that survives hiding and showing proves the page was hidden, not closed
        // and rebuilt.
        Find<QLineEdit>("OUTER_DIAMETERText")->setText("99.5");
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        QVERIFY(!Page()->parentWidget()->isVisible());
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        QVERIFY(Page()->parentWidget()->isVisible());
        QCOMPARE(Find<QLineEdit>("OUTER_DIAMETERText")->text(), QString("99.5"));
        // Showing the page again reruns activation, whose first request reads one word at 0x0148.
        QCOMPARE(Body(instrument_.requests().value(0)), Hex("0003014800 01"));  // the model query again
    }

    void activationWhileBusyTouchesNothing() {
        // With a sequence running, activation sends nothing and leaves every command button and
        // both tick-all boxes disabled.
        CommBusy = true;
        OpenPage();
        QVERIFY(instrument_.requests().isEmpty());
        for (const char* name : {"SetParameter", "ReadParameter", "SaveParameter", "CmdBtnClear", "CmdBtnAdjust",
                                 "SetParameterHeat", "ReadParameterHeat", "SaveParameterHeat"})
            QVERIFY2(!Find<QPushButton>(name)->isEnabled(), name);
        QVERIFY(!Find<QCheckBox>("chkCheck")->isEnabled());
        QVERIFY(!Find<QCheckBox>("chkCheckHeat")->isEnabled());
        CommBusy = false;  // the sequence that was running ends
    }

    // ---- Channel choice and energy tab by model ----------------------------------------------

    void channelChoicesByModel_data() {
        QTest::addColumn<int>("specCode");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<bool>("ch2");
        QTest::addColumn<bool>("energyTab");
        // Only the full model in two-pipe mode offers CH2; the energy tab follows the same rows as
        // EnergyAvailable, off for two pipes and for the smaller model.
        QTest::newRow("one path") << kFullModel << 0 << true << false << true;
        QTest::newRow("two paths") << kFullModel << 1 << true << false << true;
        QTest::newRow("two pipes") << kFullModel << kTwoPipes << true << true << false;
        QTest::newRow("smaller model") << kSmallerModel << 0 << true << false << false;
        // With no answer the page opens with CH1 only and the energy tab offered, raising no
        // message.
        QTest::newRow("no answer") << kFullModel << 0 << false << false << true;
    }
    void channelChoicesByModel() {
        QFETCH(int, specCode);
        QFETCH(int, mode);
        QFETCH(bool, answers);
        QFETCH(bool, ch2);
        QFETCH(bool, energyTab);
        SetModel(specCode, mode);
        // A silence fault keeps the instrument from answering the activation's queries.
        if (!answers) instrument_.injectFault({sim::Fault::Silence, -1});
        OpenPage();
        QVERIFY(Find<QRadioButton>("ChannelSelect(0)")->isEnabled());
        QCOMPARE(Find<QRadioButton>("ChannelSelect(1)")->isEnabled(), ch2);
        QCOMPARE(Page()->SetParameter2->isTabEnabled(1), energyTab);
        // The page opens on the installation tab in every row.
        QCOMPARE(Page()->SetParameter2->currentIndex(), 0);
        // Busy flag and wait cursor are cleared after activation, even when the instrument stayed
        // silent.
        QVERIFY(!CommBusy);
        QVERIFY(!windowing::IsWaitCursor());
        QVERIFY(messages_.isEmpty());
        // Faults are cleared so they do not carry into later cases.
        instrument_.clearFaults();
    }

    void savedCh2StaysSelectedWhenNotOffered() {
        // A saved CH2 stays checked though the default model does not offer it; the refusal comes
        // only on Set or Read, as ch2RefusedWhenNotOffered shows.
        Prm_PROCESS_SETTING_CHANNEL = 1;
        OpenPage();
        QVERIFY(Find<QRadioButton>("ChannelSelect(1)")->isChecked());
        QVERIFY(!Find<QRadioButton>("ChannelSelect(1)")->isEnabled());
    }

    // ---- Item rules -------------------------------------------------------------------------

    void dependentItemsFollowTheLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("available");
        // Pipe material 12 and fluid 17 are the user S.V. entries; lining 0 is no lining, 1 tar
        // epoxy with a thickness but no S.V., and 7 a user lining with both.
        QTest::newRow("carbon steel") << "PIPE_MATERIALCombo" << 0 << "TRANS_FREQUENCY" << false;
        QTest::newRow("user pipe S.V.") << "PIPE_MATERIALCombo" << 12 << "TRANS_FREQUENCY" << true;
        QTest::newRow("water") << "KIND_OF_FLUIDCombo" << 0 << "FLUID_S_V" << false;
        QTest::newRow("user fluid S.V.") << "KIND_OF_FLUIDCombo" << 17 << "FLUID_S_V" << true;
        QTest::newRow("no lining: thickness") << "LINING_MATERIALCombo" << 0 << "LINING_THICKNESS" << false;
        QTest::newRow("no lining: S.V.") << "LINING_MATERIALCombo" << 0 << "LINING_S_V" << false;
        QTest::newRow("tar epoxy: thickness") << "LINING_MATERIALCombo" << 1 << "LINING_THICKNESS" << true;
        QTest::newRow("tar epoxy: S.V.") << "LINING_MATERIALCombo" << 1 << "LINING_S_V" << false;
        QTest::newRow("user lining: thickness") << "LINING_MATERIALCombo" << 7 << "LINING_THICKNESS" << true;
        QTest::newRow("user lining: S.V.") << "LINING_MATERIALCombo" << 7 << "LINING_S_V" << true;
    }
    void dependentItemsFollowTheLists() {
        QFETCH(QString, list);
        QFETCH(int, code);
        QFETCH(QString, item);
        QFETCH(bool, available);
        OpenPage();
        // Text and tick are set before the choice, to show the list only disables the item and
        // keeps both.
        Find<QLineEdit>(item + "Text")->setText("1500");
        Tick(item);
        Find<QComboBox>(list)->setCurrentIndex(code);
        QCOMPARE(Find<QCheckBox>(item)->isEnabled(), available);
        QCOMPARE(Find<QLineEdit>(item + "Text")->isEnabled(), available);
        QVERIFY(Find<QCheckBox>(item)->isChecked());
        QCOMPARE(Find<QLineEdit>(item + "Text")->text(), QString("1500"));
        // Check_On follows whether the one ticked item is still available.
        QCOMPARE(Page()->Check_On(), available);
    }

    void sensorTypesByEdition_data() {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("code2");
        QTest::addColumn<QString>("code11");
        // Only an exact H735 changes entries 2 and 11; any other code, empty or lower case, gives
        // the default names.
        QTest::newRow("H735") << "H735"
                              << "KQ3A"
                              << "KQ2B";
        QTest::newRow("Q426") << "Q426"
                              << "NVXA/NVXG"
                              << "NVXH/ZPT32/WMB32";
        QTest::newRow("V518") << "V518"
                              << "NVXA/NVXG"
                              << "NVXH/ZPT32/WMB32";
        QTest::newRow("empty") << ""
                               << "NVXA/NVXG"
                               << "NVXH/ZPT32/WMB32";
        QTest::newRow("lower case") << "h735"
                                    << "NVXA/NVXG"
                                    << "NVXH/ZPT32/WMB32";
    }
    void sensorTypesByEdition() {
        QFETCH(QString, edition);
        QFETCH(QString, code2);
        QFETCH(QString, code11);
        EditionCode = edition;
        auto* list = Find<QComboBox>("SENSOR_TYPECombo");
        QCOMPARE(list->count(), 12);
        QCOMPARE(list->itemText(0), QString("RESERVE"));
        QCOMPARE(list->itemText(2), code2);
        QCOMPARE(list->itemText(11), code11);
        // The list starts with no choice and disabled while its item is unticked;
        // tickAllAppliesEachItemsRule shows it enabled once ticked.
        QCOMPARE(list->currentIndex(), -1);
        QVERIFY(!list->isEnabled());
    }

    void tickAllAppliesEachItemsRule() {
        OpenPage();
        // Carbon steel makes the pipe S.V. unavailable, to show tick-all ticks it yet leaves its
        // box disabled.
        Find<QComboBox>("PIPE_MATERIALCombo")->setCurrentIndex(0);
        QTest::mouseClick(Find<QCheckBox>("chkCheck"), Qt::LeftButton);
        for (QCheckBox* box : Page()->SetParameter2->widget(0)->findChildren<QCheckBox*>())
            QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
        QVERIFY(!Find<QLineEdit>("TRANS_FREQUENCYText")->isEnabled());
        QVERIFY(Find<QLineEdit>("OUTER_DIAMETERText")->isEnabled());
        QVERIFY(Find<QLineEdit>("FLUID_S_VText")->isEnabled());  // no fluid chosen yet
        QVERIFY(Find<QComboBox>("SENSOR_TYPECombo")->isEnabled());
        // A second click unticks everything: each editable box is disabled and Check_On reports
        // nothing ticked.
        QTest::mouseClick(Find<QCheckBox>("chkCheck"), Qt::LeftButton);
        // Read-only boxes are left out of the check.
        for (QLineEdit* box : Page()->findChildren<QLineEdit*>()) {
            if (!box->isReadOnly()) QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        }
        QVERIFY(!Find<QCheckBox>("OUTER_DIAMETER")->isChecked());
        QVERIFY(!Page()->Check_On());
    }

    void numericCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        // Refused: letters, blanks only, a lone sign or comma, two points. Accepted: a comma
        // decimal, a plain number and an empty box.
        QTest::newRow("letters") << "abc" << true;
        QTest::newRow("blanks") << "  " << true;
        QTest::newRow("lone minus") << "-" << true;
        QTest::newRow("lone comma") << "," << true;
        QTest::newRow("two points") << "1.2.3" << true;
        QTest::newRow("comma decimal") << "1,5" << false;
        QTest::newRow("number") << "114.3" << false;
        QTest::newRow("empty") << "" << false;
    }
    void numericCheck() {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        OpenPage();
        auto* box = Find<QLineEdit>("WALL_THICKNESSText");
        box->setText(text);
        // Ticking checks the text at once: a bad one raises one OK-only message and selects the
        // whole text so it can be retyped.
        Tick("WALL_THICKNESS");
        QCOMPARE(messages_.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(messages_[0].prompt, QString("Any data other than a number is not allowed"));
            QCOMPARE(messages_[0].style, int(dialogs::vbOKOnly));
            QCOMPARE(box->selectedText(), text);
        }
        messages_.clear();
        // Losing the focus checks again and raises a second message for a bad text; in both steps
        // the text stays as typed.
        sim::SendLostFocus(box);
        QCOMPARE(messages_.size(), refused ? 1 : 0);
        QCOMPARE(box->text(), text);
    }

    // ---- Set --------------------------------------------------------------------------------

    void setSendsTheTickedItem_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("value");   // a text, or the list code
        QTest::addColumn<QString>("choice");  // "List=code" chosen first
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<int>("station");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("request");
        // 1.5 mm goes as 150 hundredths, 00 00 00 96, in two words at 0x00D2 (210).
        QTest::newRow("diameter metric") << "OUTER_DIAMETER"
                                         << "1.5"
                                         << "" << 0 << 0 << 0 << Hex("001000D200020400000096");
        // In English units four decimals are kept: 0.15 inch becomes 1500, 0x05DC.
        QTest::newRow("diameter English") << "OUTER_DIAMETER"
                                          << "0.15"
                                          << "" << 1 << 0 << 0 << Hex("001000D200020400 0005DC");
        // -5 becomes -500, two's complement FFFFFE0C.
        QTest::newRow("negative length") << "OUTER_DIAMETER"
                                         << "-5"
                                         << "" << 0 << 0 << 0 << Hex("001000D2000204FFFFFE0C");
        // 0.29 gives exactly 29 (0x1D), not 28, though the double lies just below 0.29.
        QTest::newRow("0.29 exactly") << "WALL_THICKNESS"
                                      << "0.29"
                                      << "" << 0 << 0 << 0 << Hex("001000DA00020400 00001D");
        // 4.359 cuts to 435 (0x1B3): the third decimal is dropped, not rounded.
        QTest::newRow("third decimal cut") << "WALL_THICKNESS"
                                           << "4.359"
                                           << "" << 0 << 0 << 0 << Hex("001000DA000204000001B3");
        // 1,13 reads as 1.13 and gives 113 (0x71).
        QTest::newRow("comma decimal") << "WALL_THICKNESS"
                                       << "1,13"
                                       << "" << 0 << 0 << 0 << Hex("001000DA00020400000071");
        // SENSOR_MOUNT code 1 goes as one word at 0x00F2 (242).
        QTest::newRow("mount Z") << "SENSOR_MOUNT"
                                 << "1"
                                 << "" << 0 << 0 << 0 << Hex("001000F20001020001");
        // Viscosity takes four words at 0x00EA (234) holding the double 1.0, 3FF0000000000000.
        QTest::newRow("viscosity") << "VISCOSITY"
                                   << "1.0"
                                   << "" << 0 << 0 << 0 << Hex("001000EA0004083FF0000000000000");
        // On CH2 the address moves up 5000: the pipe S.V. at 216 goes to 0x1460 (5216), from
        // station 1, as one word 0x0C80 = 3200 with the fraction cut.
        QTest::newRow("pipe S.V. CH2 station 1")
            << "TRANS_FREQUENCY"
            << "3200.7"
            << "PIPE_MATERIALCombo=12" << 0 << 1 << 1 << Hex("0110146000010 20C80");
        // Fluid S.V. 1480.9 cuts to 1480 (0x05C8) at 0x00E8 (232).
        QTest::newRow("fluid S.V.") << "FLUID_S_V"
                                    << "1480.9"
                                    << "KIND_OF_FLUIDCombo=17" << 0 << 0 << 0 << Hex("001000E800010205C8");
        // Lining S.V. -3.9 cuts towards zero to -3 (FFFD) at 0x00E0 (224).
        QTest::newRow("lining S.V. negative") << "LINING_S_V"
                                              << "-3.9"
                                              << "LINING_MATERIALCombo=7" << 0 << 0 << 0 << Hex("001000E0000102FFFD");
        // Lining thickness 0.5 inch becomes 5000 (0x1388) in two words at 0x00E2 (226).
        QTest::newRow("lining thickness English")
            << "LINING_THICKNESS"
            << "0.5"
            << "LINING_MATERIALCombo=1" << 1 << 0 << 0 << Hex("001000E20002040000138 8");
        // Sensor type code 11 on CH2 goes to 0x1458 (5208), that is 208 plus 5000.
        QTest::newRow("sensor type CH2") << "SENSOR_TYPE"
                                         << "11"
                                         << "" << 0 << 0 << 1 << Hex("001014580001 02000B");
        // Pipe material code 12 goes as one word at 0x00D6 (214).
        QTest::newRow("pipe material") << "PIPE_MATERIAL"
                                       << "12"
                                       << "" << 0 << 0 << 0 << Hex("001000D6000102000C");
    }
    void setSendsTheTickedItem() {
        QFETCH(QString, item);
        QFETCH(QString, value);
        QFETCH(QString, choice);
        QFETCH(int, unitFlag);
        QFETCH(int, station);
        QFETCH(int, channel);
        QFETCH(QByteArray, request);
        // The unit register 0x0100 and UnitFlag are set alike, so the unit word read back after
        // the write does not switch the units.
        instrument_.setHolding(0x0100, quint16(unitFlag));
        UnitFlag = qint16(unitFlag);
        StationNo = QString::number(station);
        // CH2 is offered only for the full model in two-pipe mode, so that model is set up before
        // CH2 is chosen.
        if (channel == 1) SetModel(kFullModel, kTwoPipes);
        Prm_PROCESS_SETTING_CHANNEL = qint16(channel);
        OpenPage();
        // The list choice comes before the tick, so a dependent item is available when ticked.
        if (!choice.isEmpty()) sim::Choose(Page(), choice);
        Tick(item);
        sim::SetItemValue(Page(), item, value);
        QTest::mouseClick(Page()->SetParameter, Qt::LeftButton);
        const QList<QByteArray> requests = instrument_.requests();
        // The write, then at least the holding and input read-backs.
        QVERIFY(requests.size() >= 3);
        QCOMPARE(Body(requests[0]), request);
        // Each channel's registers sit 5000 above the previous: 208 on CH1 becomes 5208 on CH2.
        const int bank = channel * 5000;
        // The read-back starts with 18 holding words from 208 of the bank, from the same station.
        QCOMPARE(Body(requests[1]), QByteArray(1, char(station)) + Hex("03") + char((208 + bank) >> 8) +
                                        char((208 + bank) & 0xFF) + Hex("0012"));
        // It ends with 3 input words from 128 of the bank.
        QCOMPARE(Body(requests.last()), QByteArray(1, char(station)) + Hex("04") + char((128 + bank) >> 8) +
                                            char((128 + bank) & 0xFF) + Hex("0003"));
        QVERIFY(messages_.isEmpty());
        // The completion text ends in a blank where an error would be named.
        QCOMPARE(StatusMessage(), QString("Setting of process setting was completed "));
        QVERIFY(!CommBusy);
        QVERIFY(!windowing::IsWaitCursor());
    }

    void allItemsInWriteOrder() {
        OpenPage();
        // Choices that make every dependent item available, so tick-all includes them all.
        Find<QComboBox>("PIPE_MATERIALCombo")->setCurrentIndex(12);
        Find<QComboBox>("LINING_MATERIALCombo")->setCurrentIndex(7);
        Find<QComboBox>("KIND_OF_FLUIDCombo")->setCurrentIndex(17);
        for (const char* combo : {"SENSOR_MOUNTCombo", "SENSOR_TYPECombo"}) Find<QComboBox>(combo)->setCurrentIndex(1);
        for (QLineEdit* box : Page()->findChildren<QLineEdit*>()) {
            // A valid text in each editable box.
            if (!box->isReadOnly()) box->setText("12");
        }
        QTest::mouseClick(Page()->chkCheck, Qt::LeftButton);
        QTest::mouseClick(Page()->SetParameter, Qt::LeftButton);
        // Written in the page's transfer order, not by address: the diameter at 210 first and the
        // sensor type at 208 last.
        QCOMPARE(WrittenAddresses(), (QList<int>{210, 214, 216, 218, 222, 224, 226, 230, 232, 234, 242, 208}));
        // 12 mm is stored in hundredths as 1200, the pipe S.V. as 12, the viscosity as the double
        // 12.0, and the sensor type as its list code 1.
        QCOMPARE(instrument_.holdingInt32(210), 1200);
        QCOMPARE(instrument_.holding(216), quint16(12));
        QCOMPARE(instrument_.holdingDouble(234), 12.0);
        QCOMPARE(instrument_.holding(208), quint16(1));
    }

    void nothingSentWithoutAnEnabledTick_data() {
        QTest::addColumn<bool>("disabledTick");
        QTest::newRow("nothing ticked") << false;
        QTest::newRow("only an unavailable item") << true;
    }
    void nothingSentWithoutAnEnabledTick() {
        QFETCH(bool, disabledTick);
        OpenPage();
        if (disabledTick) {
            // The pipe S.V. is ticked with a text, then carbon steel makes it unavailable, so no
            // available item stays ticked.
            Find<QLineEdit>("TRANS_FREQUENCYText")->setText("3000");
            Tick("TRANS_FREQUENCY");
            Find<QComboBox>("PIPE_MATERIALCombo")->setCurrentIndex(0);
        }
        const QString status = Main()->StatusLine();
        QTest::mouseClick(Page()->SetParameter, Qt::LeftButton);
        // Neither Set nor Read sends anything, raises a message or changes the status line.
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        QVERIFY(instrument_.requests().isEmpty());
        QVERIFY(messages_.isEmpty());
        QCOMPARE(Main()->StatusLine(), status);
    }

    // A dependent item ticked while its list makes it unavailable is not written, whatever
    // its text; the other ticked items are.
    void setLeavesOutAnUnavailableItem_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("choice");
        // Each row makes the ticked item unavailable after ticking; only OUTER_DIAMETER, ticked
        // next, is written.
        QTest::newRow("pipe S.V., carbon steel") << "TRANS_FREQUENCY"
                                                 << "PIPE_MATERIALCombo=0";
        QTest::newRow("fluid S.V., water") << "FLUID_S_V"
                                           << "KIND_OF_FLUIDCombo=0";
        QTest::newRow("lining S.V., tar epoxy") << "LINING_S_V"
                                                << "LINING_MATERIALCombo=1";
        QTest::newRow("lining thickness, no lining") << "LINING_THICKNESS"
                                                     << "LINING_MATERIALCombo=0";
    }
    void setLeavesOutAnUnavailableItem() {
        QFETCH(QString, item);
        QFETCH(QString, choice);
        OpenPage();
        Find<QLineEdit>(item + "Text")->setText("1500");
        Tick(item);
        sim::Choose(Page(), choice);
        QVERIFY(!Find<QCheckBox>(item)->isEnabled());
        QVERIFY(!Find<QLineEdit>(item + "Text")->isEnabled());
        Find<QLineEdit>("OUTER_DIAMETERText")->setText("100");
        Tick("OUTER_DIAMETER");
        QTest::mouseClick(Page()->SetParameter, Qt::LeftButton);
        QCOMPARE(WrittenAddresses(), QList<int>{210});
        // 100 mm in hundredths.
        QCOMPARE(instrument_.holdingInt32(210), 10000);
        QVERIFY(messages_.isEmpty());
    }

    void ch2RefusedWhenNotOffered() {
        // CH2 is saved but the default model does not offer it, so both buttons refuse with a
        // message and send nothing.
        Prm_PROCESS_SETTING_CHANNEL = 1;
        OpenPage();
        Tick("OUTER_DIAMETER");
        Find<QLineEdit>("OUTER_DIAMETERText")->setText("100");
        // messages_ is cleared before each click, so each button's single message is counted
        // alone.
        for (QPushButton* button : {Page()->SetParameter, Page()->ReadParameter}) {
            messages_.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(messages_.size(), 1);
            QCOMPARE(messages_[0].prompt, QString("Please choose CH correctly."));
        }
        QVERIFY(instrument_.requests().isEmpty());
        QVERIFY(!CommBusy);
    }

    void failedItemAsksWhetherToContinue_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("requests");
        // OK goes on: the failed diameter, the wall thickness and three reads make 5 requests;
        // Cancel stops after the first.
        QTest::newRow("OK goes on and reads back") << int(dialogs::vbOK) << 5;
        QTest::newRow("Cancel ends without read-back") << int(dialogs::vbCancel) << 1;
    }
    void failedItemAsksWhetherToContinue() {
        QFETCH(int, answer);
        QFETCH(int, requests);
        OpenPage();
        // The instrument answers one request with an exception, which the status names as ADDRESS
        // ERROR(02H).
        instrument_.injectFault({sim::Fault::Exception, 1, 2});
        Tick("OUTER_DIAMETER");
        Tick("WALL_THICKNESS");
        Find<QLineEdit>("OUTER_DIAMETERText")->setText("100");
        Find<QLineEdit>("WALL_THICKNESSText")->setText("5");
        // Queued reply to the continue question.
        answers_ << answer;
        QTest::mouseClick(Page()->SetParameter, Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        // The question names the failed item by its caption, then CR LF and the continue prompt.
        QCOMPARE(messages_[0].prompt, QString("OUTER DIAMETER :Data has not been set up\r\nDoes it continue?"));
        QCOMPARE(messages_[0].style, dialogs::vbOKCancel | dialogs::vbQuestion);
        QCOMPARE(messages_[0].title, QString("Veltrane3"));
        QCOMPARE(instrument_.requests().size(), requests);
        // Wall thickness 5 mm lands as 500 only when the sequence goes on; after Cancel register
        // 218 keeps the 450 it held.
        QCOMPARE(instrument_.holdingInt32(218), answer == dialogs::vbOK ? 500 : 450);
        // Even with a failed item the completion text is shown, followed by the error.
        QCOMPARE(StatusMessage(), QString("Setting of process setting was completed [ADDRESS ERROR(02H)]"));
        QVERIFY(!CommBusy);
        QVERIFY(!windowing::IsWaitCursor());
    }

    void valueThatDoesNotFitIsRefusedUnsent_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("value");
        // Values refused before sending: 40000 is above a signed word's 32767, 99999999999 times
        // 100 exceeds 32 bits, and 1.2.3 is no number.
        QTest::newRow("velocity above a word") << "TRANS_FREQUENCY"
                                               << "PIPE_MATERIALCombo=12"
                                               << "40000";
        QTest::newRow("length above 32 bits") << "OUTER_DIAMETER"
                                              << ""
                                              << "99999999999";
        QTest::newRow("two points") << "WALL_THICKNESS"
                                    << ""
                                    << "1.2.3";
    }
    void valueThatDoesNotFitIsRefusedUnsent() {
        QFETCH(QString, item);
        QFETCH(QString, choice);
        QFETCH(QString, value);
        OpenPage();
        if (!choice.isEmpty()) sim::Choose(Page(), choice);
        auto* box = Find<QLineEdit>(item + "Text");
        box->setText(value);
        Tick(item);
        // Messages raised while setting up are discarded.
        messages_.clear();
        // Cancelling the continue question ends the Set.
        answers_ << dialogs::vbCancel;
        Page()->SetParameter->click();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].prompt.endsWith(":Data has not been set up\r\nDoes it continue?"));
        // The refused value is never sent, and with Cancel nothing else is either.
        QVERIFY(instrument_.requests().isEmpty());
        QVERIFY(!CommBusy);
    }

    // ---- Read -------------------------------------------------------------------------------

    void readShowsTheRegisters_data() {
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("lengthUnit");
        QTest::addColumn<QString>("viscosityUnit");
        // The same diameter register reads as 114.30 in metric and 1.1430 in English: two decimals
        // against four.
        QTest::newRow("metric") << 0 << "114.30"
                                << "51.27"
                                << "[mm]"
                                << "[E-6m2/s]";
        QTest::newRow("English") << 1 << "1.1430"
                                 << "5.127"
                                 << "[inch]"
                                 << "[E-6ft2/s]";
    }
    void readShowsTheRegisters() {
        QFETCH(int, unitFlag);
        QFETCH(QString, diameter);
        QFETCH(QString, spacing);
        QFETCH(QString, lengthUnit);
        QFETCH(QString, viscosityUnit);
        instrument_.setHolding(0x0100, quint16(unitFlag));
        // 0xFFFF in the pipe S.V. register shows as -1, signed.
        instrument_.setHolding(216, 0xFFFF);
        instrument_.setHolding(214, 40);  // no such pipe material
        instrument_.setHoldingDouble(234, 123.456789);
        // Input register 132 holds 0xFFFF and shows as 65535, unsigned.
        instrument_.setInput(132, 0xFFFF);
        // A saved caption the read must clear.
        Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit = "[cm]";
        OpenPage();
        // A choice the read must replace with no choice, since 40 is no pipe material.
        Find<QComboBox>("PIPE_MATERIALCombo")->setCurrentIndex(3);
        QTest::mouseClick(Page()->chkCheck, Qt::LeftButton);
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        // Three reads: 18 holding words from 208, the unit word at 0x0100, and 3 input words from
        // 128.
        QCOMPARE(RequestBodies(), (QStringList{"00 03 00 D0 00 12", "00 03 01 00 00 01", "00 04 00 80 00 03"}));
        // The read takes the unit system from the instrument into UnitFlag and relabels the units.
        QCOMPARE(UnitFlag, qint16(unitFlag));
        QCOMPARE(Find<QLineEdit>("OUTER_DIAMETERText")->text(), diameter);
        QCOMPARE(Find<QLabel>("Label8(0)")->text(), lengthUnit);
        QCOMPARE(Find<QLabel>("Label5(0)")->text(), lengthUnit);
        QCOMPARE(Find<QLabel>("Label3(0)")->text(), viscosityUnit);
        QCOMPARE(Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit, QString());
        QCOMPARE(Find<QLineEdit>("TRANS_FREQUENCYText")->text(), QString("-1"));
        QCOMPARE(Find<QLineEdit>("FLUID_S_VText")->text(), QString("1482"));
        // Viscosity 123.456789 is cut to 123.4567.
        QCOMPARE(Find<QLineEdit>("VISCOSITYText")->text(), QString("123.4567"));
        QCOMPARE(Find<QLineEdit>("SENSOR_SPACINGText")->text(), spacing);
        QCOMPARE(Find<QLineEdit>("SENSOR_SPACING2Text")->text(), QString("65535"));
        QCOMPARE(Find<QComboBox>("PIPE_MATERIALCombo")->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>("SENSOR_TYPECombo")->currentIndex(), 2);
        // Lining 0, no lining, so the lining thickness is disabled.
        QCOMPARE(Find<QComboBox>("LINING_MATERIALCombo")->currentIndex(), 0);
        QVERIFY(!Find<QCheckBox>("LINING_THICKNESS")->isEnabled());
        QCOMPARE(StatusMessage(), QString("Reading of process setting was completed "));
    }

    // The typing limits bound what the user types, never what the instrument holds.
    void longValuesAreShownWhole() {
        instrument_.setHoldingInt32(210, 1000000);  // 10000.00 mm
        instrument_.setHolding(216, quint16(-3200));
        OpenPage();
        QTest::mouseClick(Page()->chkCheck, Qt::LeftButton);
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("OUTER_DIAMETERText")->text(), QString("10000.00"));
        QCOMPARE(Find<QLineEdit>("TRANS_FREQUENCYText")->text(), QString("-3200"));
        auto* box = Find<QLineEdit>("OUTER_DIAMETERText");
        box->setFocus();
        // end(false) moves the cursor to the end without selecting.
        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);  // a text over the limit can still be shortened
        QCOMPARE(box->text(), QString("10000.0"));
        QTest::keyClick(box, Qt::Key_5);
        QCOMPARE(box->text(), QString("10000.0"));  // but not lengthened past it
    }

    void viscosityIsCutToSevenCharacters_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        // At most seven digits are kept and the rest cut, not rounded: 1.23456789 shows 1.234567;
        // shorter values show as stored.
        QTest::newRow("one digit") << 1.23456789 << "1.234567";
        QTest::newRow("three digits") << 123.456789 << "123.4567";
        QTest::newRow("negative") << -1.5 << "-1.5";
        QTest::newRow("water") << 1.0038 << "1.0038";
    }
    void viscosityIsCutToSevenCharacters() {
        QFETCH(double, stored);
        QFETCH(QString, shown);
        instrument_.setHoldingDouble(234, stored);
        OpenPage();
        Tick("VISCOSITY");
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("VISCOSITYText")->text(), shown);
    }

    // Only the ticked items are filled: the others keep what they show.
    void readFillsOnlyTheTickedItems() {
        OpenPage();
        Find<QComboBox>("PIPE_MATERIALCombo")->setCurrentIndex(12);
        Find<QComboBox>("SENSOR_TYPECombo")->setCurrentIndex(5);
        // Every other box gets a marker that must survive the read.
        const QStringList boxes{"OUTER_DIAMETERText", "TRANS_FREQUENCYText", "WALL_THICKNESSText",
                                "FLUID_S_VText",      "LINING_S_VText",      "LINING_THICKNESSText",
                                "SENSOR_SPACINGText", "SENSOR_SPACING2Text"};
        for (const QString& name : boxes) Find<QLineEdit>(name)->setText("marker");
        Find<QLabel>("Label8(0)")->setText("[marker]");
        Tick("VISCOSITY");
        Tick("PIPE_MATERIAL");
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        // The ticked items take the instrument's values; the untouched sensor-type choice and
        // length label stay.
        QCOMPARE(Find<QLineEdit>("VISCOSITYText")->text(), QString("1.0038"));
        QCOMPARE(Find<QComboBox>("PIPE_MATERIALCombo")->currentIndex(), 0);
        for (const QString& name : boxes) QCOMPARE(Find<QLineEdit>(name)->text(), QString("marker"));
        QCOMPARE(Find<QComboBox>("SENSOR_TYPECombo")->currentIndex(), 5);
        QCOMPARE(Find<QLabel>("Label8(0)")->text(), QString("[marker]"));
        QCOMPARE(StatusMessage(), QString("Reading of process setting was completed "));
    }

    // A viscosity register holding no number empties the box, so that the value shown before
    // does not pass for the one read; its unit label stays, and the completion text names it.
    void viscosityThatIsNoNumberEmptiesTheBox_data() {
        QTest::addColumn<double>("stored");
        // NaN, +inf and -inf all empty the box.
        QTest::newRow("not a number") << std::nan("");
        QTest::newRow("infinity") << HUGE_VAL;
        QTest::newRow("minus infinity") << -HUGE_VAL;
    }
    void viscosityThatIsNoNumberEmptiesTheBox() {
        QFETCH(double, stored);
        instrument_.setHoldingDouble(234, stored);
        OpenPage();
        Find<QLineEdit>("VISCOSITYText")->setText("2.5");
        Find<QLabel>("Label3(0)")->setText("[marker]");
        Tick("VISCOSITY");
        Tick("OUTER_DIAMETER");
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("VISCOSITYText")->text(), QString());
        QCOMPARE(Find<QLabel>("Label3(0)")->text(), QString("[marker]"));
        // The other ticked item is still read.
        QCOMPARE(Find<QLineEdit>("OUTER_DIAMETERText")->text(), QString("114.30"));
        // The completion text names the item and its range problem.
        QCOMPARE(StatusMessage(),
                 QString("Reading of process setting was completed VISCOSITY: The data is outside of the range"));
    }

    void failedBlockLeavesItsFieldsAndShowsItsFailure() {
        // Refusing addresses 208 to 243, the whole 18-word holding block, makes that read fail
        // while the input read still works.
        instrument_.refuseAddresses(208, 243);
        OpenPage();
        Find<QLineEdit>("OUTER_DIAMETERText")->setText("7.77");
        Tick("OUTER_DIAMETER");
        Tick("SENSOR_SPACINGCheck");
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        // The diameter keeps its typed text, but the spacing, from the input block, is filled.
        QCOMPARE(Find<QLineEdit>("OUTER_DIAMETERText")->text(), QString("7.77"));
        QCOMPARE(Find<QLineEdit>("SENSOR_SPACINGText")->text(), QString("51.27"));
        QCOMPARE(StatusMessage(), QString("Reading of process setting was completed [ADDRESS ERROR(02H)]"));
        // A read failure goes to the status line only, raising no message.
        QVERIFY(messages_.isEmpty());
        QVERIFY(!CommBusy);
    }

    void portFailureIsReported() {
        OpenPage();
        Tick("SENSOR_SPACINGCheck");
        // The port is closed and set to fail on reopening with 8002, so the Read cannot start.
        QVERIFY(Main()->ClosePort());
        // In these tests the main window's port is the simulated one.
        static_cast<sim::SimPort*>(Main()->objMSComm.get())->failOpen(8002);
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        // A port failure raises a critical message and puts the same text on the status line.
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, QString("The error occurred at the time of communication"));
        QCOMPARE(messages_[0].style, int(dialogs::vbCritical));
        QCOMPARE(StatusMessage(), QString("The error occurred at the time of communication"));
        QVERIFY(!CommBusy);
    }

    // ---- Saved values -----------------------------------------------------------------------

    void fieldsSurviveClosingAndAParameterFile() {
        OpenPage();
        // Leading and trailing blanks are dropped when saved.
        Find<QLineEdit>("OUTER_DIAMETERText")->setText(" 12.5 ");
        Find<QLineEdit>("VISCOSITYText")->setText("1.0038");
        Find<QComboBox>("PIPE_MATERIALCombo")->setCurrentIndex(12);
        Find<QComboBox>("LINING_MATERIALCombo")->setCurrentIndex(0);
        Find<QLabel>("Label8(1)")->setText("[mm]");
        // Unloading saves the fields: trimmed text, list indices as text, and -1 for a list with
        // no choice.
        QVERIFY(Form10::unload());
        QCOMPARE(Prm_PROCESS_SETTING_OUTER_DIAMETER_Data, QString("12.5"));
        QCOMPARE(Prm_PROCESS_SETTING_PIPE_MATERIAL_Data, QString("12"));
        QCOMPARE(Prm_PROCESS_SETTING_KIND_OF_FLUID_Data, QString("-1"));

        // Saved to a file, cleared, then loaded back, so the page must be rebuilt from the file
        // alone.
        const QString file = folder_.filePath("site.ini");
        QVERIFY(SaveParamFile(file));
        sim::ClearSavedSection("PROCESS SETTING");
        QVERIFY(LoadParamFile(file));
        // Switching to English units afterwards shows the saved caption [mm] is kept, not rebuilt.
        UnitFlag = 1;
        SetLengthUnitNames(UnitFlag);
        Form10* page = Page();
        QCOMPARE(page->OUTER_DIAMETERText->text(), QString("12.5"));
        QCOMPARE(page->VISCOSITYText->text(), QString("1.0038"));
        QCOMPARE(page->PIPE_MATERIALCombo->currentIndex(), 12);
        QCOMPARE(page->LINING_MATERIALCombo->currentIndex(), 0);
        QCOMPARE(page->KIND_OF_FLUIDCombo->currentIndex(), -1);
        // The list choices restore their rules: pipe 12 keeps the pipe S.V. available and lining 0
        // keeps the thickness disabled.
        QVERIFY(page->TRANS_FREQUENCY->isEnabled());
        QVERIFY(!page->LINING_THICKNESS->isEnabled());
        QCOMPARE(page->Label8[1]->text(), QString("[mm]"));
        // Ticks are not restored.
        QVERIFY(!page->OUTER_DIAMETER->isChecked());
    }

    void savedCaptionsAndBadSavedValues_data() {
        QTest::addColumn<QString>("savedUnit");
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<QString>("label");
        // A saved caption "0" is rebuilt from the current unit system; a real caption is shown as
        // saved.
        QTest::newRow("rebuilt metric") << "0" << 0 << "[mm]";
        QTest::newRow("rebuilt English") << "0" << 1 << "[inch]";
        QTest::newRow("kept caption") << "[mm]" << 1 << "[mm]";
    }
    void savedCaptionsAndBadSavedValues() {
        QFETCH(QString, savedUnit);
        QFETCH(int, unitFlag);
        QFETCH(QString, label);
        UnitFlag = qint16(unitFlag);
        Prm_PROCESS_SETTING_WALL_THICKNESS_Unit = savedUnit;
        // Saved codes past the list or not numbers leave the lists with no choice.
        Prm_PROCESS_SETTING_SENSOR_TYPE_Data = "99";
        Prm_PROCESS_SETTING_PIPE_MATERIAL_Data = "abc";
        OpenPage();
        QCOMPARE(Find<QLabel>("Label8(1)")->text(), label);
        QCOMPARE(Find<QComboBox>("SENSOR_TYPECombo")->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>("PIPE_MATERIALCombo")->currentIndex(), -1);
    }

    void closingRefusedWhileBusy() {
        OpenPage();
        Find<QLineEdit>("OUTER_DIAMETERText")->setText("1");
        // While busy, unloading is refused, the page stays loaded and nothing is saved.
        CommBusy = true;
        QVERIFY(!Form10::unload());
        QVERIFY(Form10::isLoaded());
        QCOMPARE(Prm_PROCESS_SETTING_OUTER_DIAMETER_Data, QString());
        CommBusy = false;
    }

    // ---- Store and zero adjustment -------------------------------------------------------------

    void store_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stuck");
        // Both Save buttons run the same store: read 0x0150, then write 1 there.
        QTest::newRow("Save") << "SaveParameter" << false;
        QTest::newRow("Save on the energy tab") << "SaveParameterHeat" << false;
        QTest::newRow("instrument stays busy") << "SaveParameter" << true;
    }
    void store() {
        QFETCH(QString, button);
        QFETCH(bool, stuck);
        // The instrument keeps answering busy, so the store never completes.
        if (stuck) instrument_.setStoreBusyPolls(-1);
        OpenPage();
        Find<QPushButton>(button)->click();
        // Exactly one store is started, even when it never finishes.
        QCOMPARE(instrument_.storesStarted(), 1);
        QCOMPARE(Body(instrument_.requests().value(0)), Hex("000301500001"));
        QCOMPARE(Body(instrument_.requests().value(1)), Hex("000601500001"));
        if (stuck) {
            QCOMPARE(messages_.size(), 1);
            QCOMPARE(messages_[0].prompt, QString("Preservation was not completed"));
            QCOMPARE(messages_[0].style, int(dialogs::vbCritical));
            QCOMPARE(messages_[0].title, QString("Veltrane3"));
            QCOMPARE(StatusMessage(), QString("Preservation was not completed "));
        } else {
            QVERIFY(messages_.isEmpty());
            QCOMPARE(StatusMessage(), QString("Preservation was completed "));
        }
        QVERIFY(!CommBusy);
        QVERIFY(!windowing::IsWaitCursor());
    }

    void zeroAdjustment_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QByteArray>("request");
        // Clear writes 0 and set zero writes 1 to 0x0140 (320); on CH2 the register moves to
        // 0x14C8 (5320), though the default model does not offer CH2.
        QTest::newRow("clear CH1") << "CmdBtnClear" << 0 << "ZERO AJUSTMENT :  Is clearing executed?"
                                   << Hex("000601400000");
        QTest::newRow("set CH1") << "CmdBtnAdjust" << 0 << "ZERO AJUSTMENT :  Is set zero executed?"
                                 << Hex("000601400001");
        QTest::newRow("set CH2 not offered")
            << "CmdBtnAdjust" << 1 << "ZERO AJUSTMENT :  Is set zero executed?" << Hex("000614C80001");
    }
    void zeroAdjustment() {
        QFETCH(QString, button);
        QFETCH(int, channel);
        QFETCH(QString, question);
        QFETCH(QByteArray, request);
        Prm_PROCESS_SETTING_CHANNEL = qint16(channel);
        // Preset to 7 so the check below proves the write.
        instrument_.setHolding(320 + 5000 * channel, 7);
        OpenPage();
        // No reply is queued, yet the sequence goes on, as the second message shows.
        Find<QPushButton>(button)->click();
        QCOMPARE(messages_.size(), 2);
        QCOMPARE(messages_[0].prompt, question);
        QCOMPARE(messages_[0].style, dialogs::vbOKCancel | dialogs::vbQuestion);
        QCOMPARE(messages_[1].prompt, QString("ZERO ADJUSTMENT  A setup was completed"));
        QCOMPARE(messages_[1].style, int(dialogs::vbInformation));
        // Only the zero-adjustment write is sent; no read-back follows.
        QCOMPARE(RequestBodies(), QStringList{QString(request.toHex(' ').toUpper())});
        // request.back() is the last data byte, 0 for clear and 1 for set.
        QCOMPARE(instrument_.holding(320 + 5000 * channel), quint16(request.back()));
        QCOMPARE(StatusMessage(), QString("Setting of process setting was completed "));
        QVERIFY(!CommBusy);
    }

    void zeroAdjustmentCancelledOrFailed_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("refused by the instrument") << false;
    }
    void zeroAdjustmentCancelledOrFailed() {
        QFETCH(bool, cancel);
        // The zero-adjustment register is refused so that going on fails.
        instrument_.refuseAddresses(320, 321);
        OpenPage();
        const QString status = Main()->StatusLine();
        // Cancel at the question sends nothing and leaves the status line as it was.
        if (cancel) answers_ << dialogs::vbCancel;
        QTest::mouseClick(Page()->CmdBtnClear, Qt::LeftButton);
        if (cancel) {
            QCOMPARE(messages_.size(), 1);
            QVERIFY(instrument_.requests().isEmpty());
            QCOMPARE(Main()->StatusLine(), status);
            return;
        }
        QCOMPARE(messages_.size(), 2);
        // A refused write raises a critical message and names the error on the status line.
        QCOMPARE(messages_[1].prompt, QString("ZERO ADJUSTMENT  A setup was not completed"));
        QCOMPARE(messages_[1].style, int(dialogs::vbCritical));
        QCOMPARE(StatusMessage(), QString("Setting of process setting was completed [ADDRESS ERROR(02H)]"));
        QVERIFY(!CommBusy);
    }
};

QTEST_MAIN(Form10Test)
#include "tst_installation_page.moc"
