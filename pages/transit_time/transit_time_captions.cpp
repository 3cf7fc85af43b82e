/*
 * Sets the transit-time page's tab texts, captions and fonts from string resources in the current
 * language. C09_DENPAN_FrmInit gets the page from Form11::instance(), then hands SetCaptions one
 * group of control and string-id pairs per font: headings, kind options, item captions and unit
 * labels. Controls outside those groups are given fonts directly. The frame headings, window title
 * and page font are set last.
 */
#include "pages/transit_time/transit_time_captions.h"

#include <initializer_list>

#include "core/globals.h"
#include "core/strings.h"
#include "pages/common/controls.h"
#include "pages/transit_time/transit_time_page.h"

namespace {

// One control and the resource id of its text; several controls may share an id.
struct Caption {
    QWidget* control;
    int stringId;
};

// Each control's text comes from LoadResString. Check boxes, radio buttons and push buttons take
// it as a button, and labels as a label. Any other widget type gets no text, only the font, which
// every listed control receives.
void SetCaptions(std::initializer_list<Caption> captions, const QFont& font) {
    for (const auto& [control, id] : captions) {
        const QString text = LoadResString(id);
        if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
        control->setFont(font);
    }
}

}  // namespace

void C09_DENPAN_FrmInit() {
    // Every control below must already exist on the page, since each is dereferenced without a
    // null check.
    Form11* page = Form11::instance();
    const QFont heading = controls::HeadingFont();
    const QFont item = controls::ListFont();
    const QFont unit = controls::UnitFont();
    // The kind options: 12 points with Japanese texts, 10 with the longer English ones.
    const QFont kindFont(UiFontName, LangFlag == 0 ? 12 : 10, QFont::Normal, false);

    // The three tab texts in tab order. The loop bound of 3 must stay equal to this array's size.
    const int tabTexts[] = {3390, 3530, 3540};
    for (int tab = 0; tab < 3; ++tab) page->SSTab1->setTabText(tab, LoadResString(tabTexts[tab]));
    page->SSTab1->setFont(heading);
    controls::ShowCommandCaptions(page->SaveParameter, page->ReadParameter, page->SetParameter);
    // Command buttons and channel-select captions use the heading font; both channel-select labels
    // share id 179, and both save buttons share id 180.
    SetCaptions({{page->lblDetailChSelect, 179},
                 {page->lblWaveChSelect, 179},
                 {page->ProfileStopButton, 1970},
                 {page->ProfileStartButton, 1230},
                 {page->ProfileSaveButton, 180},
                 {page->ReadInfButton, 2030},
                 {page->SaveInfButton, 180}},
                heading);
    SetCaptions({{page->CorrelationCalOption, 1710},
                 {page->ReverseFilterOption, 1280},
                 {page->ForwardFilterOption, 1570},
                 {page->ReverseReceiveOption, 1290},
                 {page->ForwardReceiveOption, 1580}},
                kindFont);
    // Item captions, including the auto and manual options shared by three controls each (ids 550
    // and 1050), use the list font.
    SetCaptions({{page->SendPatternCheck, 1730},
                 {page->SendCountCheck, 1750},
                 {page->MeasureMethodCheck, 1890},
                 {page->SaturateLevelCheck, 2170},
                 {page->ReceiveBalanceCheck, 3430},
                 {page->ReceivePeakCheck, 1410},
                 {page->TriggerLevelCheck, 871},
                 {page->Label3, 870},
                 {page->TriggerLevelCtlAutoOption, 550},
                 {page->WindowTimeCtlAutoOption, 550},
                 {page->AgcCtlAutoOption, 550},
                 {page->TriggerLevelCtlManualOption, 1050},
                 {page->WindowTimeCtlManualOption, 1050},
                 {page->AgcCtlManualOption, 1050},
                 {page->WindowTimeCheck, 530},
                 {page->Label5, 560},
                 {page->Label2[0], 570},
                 {page->AgcCheck, 170},
                 {page->Label7, 171},
                 {page->Label6, 172},
                 {page->chkTRWaitTim, 4904}},
                item);
    // Unit labels repeat ids: 110 for Label1 2 and 3, and 10 for the gain labels and Label1 0 and
    // 4.
    SetCaptions({{page->Label1[2], 110},
                 {page->Label1[3], 110},
                 {page->lblGain[0], 10},
                 {page->lblGain[1], 10},
                 {page->lblTRWaitTim, 70},
                 {page->Label1[4], 10},
                 {page->Label1[0], 10}},
                unit);
    // Controls outside the caption table keep the program's plain font rather than the page's
    // small one.
    for (QWidget* control :
         {static_cast<QWidget*>(page->chkCheck), static_cast<QWidget*>(page->DetailChSelect[0]),
          static_cast<QWidget*>(page->DetailChSelect[1]), static_cast<QWidget*>(page->WaveChSelect[0]),
          static_cast<QWidget*>(page->WaveChSelect[1])})
        control->setFont(controls::PlainFont());
    // Only Frame19 gets a title here, but all four frames get the heading font.
    page->Frame19->setTitle(LoadResString(1440));
    for (QGroupBox* frame : {page->Frame1, page->Frame2, page->Frame3, page->Frame19}) frame->setFont(heading);
    page->setWindowTitle(LoadResString(2000));
    page->setFont(unit);
}
