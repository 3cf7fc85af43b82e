/*
 * Sets the status-output page's fixed texts and looks. It first fills the unit name tables and
 * only then fetches the page. It then loads each control's caption from the resource strings and
 * gives headings, list items and the remaining controls their own fonts. Last, it rebuilds the
 * unit labels from those tables and caps what each value box accepts.
 */
#include "pages/output/status_output_captions.h"

#include "core/strings.h"
#include "pages/common/controls.h"
#include "pages/output/status_output_page.h"

namespace {

constexpr int kWindowCaption = 720;
constexpr int kValueLength = 20;

// Picks the setter by the control's type: buttons (check, radio and push) take text, group boxes a
// title, and labels text. Any other widget gets no caption, though the callers still set its font.
void SetCaption(QWidget* control, int id) {
    const QString text = LoadResString(id);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control)) frame->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
}

}  // namespace

void C05_STATUS_FrmInit() {
    // A page created here finds the unit tables filled.
    Form4::FillUnitNameTables();
    Form4* page = Form4::instance();
    controls::ShowCommandCaptions(page->SaveParameter, page->ReadParameter, page->SetParameter);
    // The frame and the output-row label take the heading font. Each number is a resource string
    // id handed to LoadResString.
    const std::pair<QWidget*, int> headings[] = {{page->Frame8[0], 710}, {page->Label4, 601}};
    for (const auto& [control, id] : headings) {
        SetCaption(control, id);
        control->setFont(controls::HeadingFont());
    }
    // The parameter captions, side options, output tick and contact-action tick all share the list
    // font.
    const std::pair<QWidget*, int> captions[] = {{page->LabelAlarm[0], 242},
                                                 {page->LabelRyuryoSW, 243},
                                                 {page->LabelSekisanSW, 244},
                                                 {page->LabelHSekisanSW, 608},
                                                 {page->optDO1FlowSWHigh, 2460},
                                                 {page->optDO1FlowSWLow, 2470},
                                                 {page->optFLOW_SWITCH_T_HIGH, 621},
                                                 {page->optFLOW_SWITCH_T_LOW, 622},
                                                 {page->LabelHRyuryoSW, 607},
                                                 {page->SELECT_Check, 4671},
                                                 {page->MODE_DO_1, 617}};
    for (const auto& [control, id] : captions) {
        SetCaption(control, id);
        control->setFont(controls::ListFont());
    }
    // The four output options and the all-tick box keep the captions given when the controls were
    // built ("DO1" to "DO4", "Check ON/OFF"); only their font is set here.
    for (QWidget* control :
         {static_cast<QWidget*>(page->DigitalOutputSelect[0]), static_cast<QWidget*>(page->DigitalOutputSelect[1]),
          static_cast<QWidget*>(page->DigitalOutputSelect[2]), static_cast<QWidget*>(page->DigitalOutputSelect[3]),
          static_cast<QWidget*>(page->chkCheck)})
        control->setFont(controls::PlainFont());
    page->setWindowTitle(LoadResString(kWindowCaption));

    // ShowUnitLabels builds its captions from the tables filled at the start of this function, so
    // it must run after them.
    page->ShowUnitLabels();
    for (QLabel* label : {page->LabelRyuryoUnit[0], page->LabelRyuryoUnit[1], page->LabelSekisanUnit,
                          page->LabelHRyuryoUnit[0], page->LabelHRyuryoUnit[1], page->LabelHSekisanUnit})
        label->setFont(controls::UnitFont());
    // Each of the six boxes from ValueBoxes takes at most kValueLength (20) characters.
    for (QLineEdit* box : page->ValueBoxes()) controls::LimitTyping(box, kValueLength);
}
