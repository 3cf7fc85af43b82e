/*
 * Fills the system page's captions from resource strings by id and gives each control a font. The
 * items in the two arrays get the caption of their id, the command buttons get theirs through
 * controls::ShowCommandCaptions, and the page's window title is set last. SetCaption picks the
 * setter from the control's actual type, so one table can mix buttons, frames and labels.
 */
#include "pages/display_system/system_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <utility>

#include "core/strings.h"
#include "pages/common/controls.h"
#include "pages/display_system/system_page.h"

namespace {

constexpr int kStringTitle = 650;

// A control that is none of the three types still gets the font but no text; a check box counts as
// a button here.
void SetCaption(QWidget* control, int id, const QFont& font) {
    const QString text = LoadResString(id);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control)) frame->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    control->setFont(font);
}

}  // namespace

void C06_SYSTEM_FrmInit() {
    Form6* page = Form6::instance();
    const QFont heading = controls::HeadingFont();
    controls::ShowCommandCaptions(page->SaveParameter, page->ReadParameter, page->SetParameter);
    const std::pair<QWidget*, int> headed[] = {
        {page->chkVersionInfo, 900},
        {page->IDNUM_CONFIGCheck, 661},
        {page->LANGUAGE, 2250},
        {page->UNIT_SYSTEM, 4680},
        {page->SYSTEM_MODECheck, 422},
        {page->Frame8[6], 401},
        {page->Frame8[7], 412},
        {page->SPEC, 1705},
        {page->Label3, 1010},
        {page->Read_All_Set_Data, 1700},
        {page->Save_As, 2150},
        {page->LabelMemoryInit, 1685},
        {page->CommandMemoryInit, 1686},
    };
    for (const auto& [control, id] : headed) SetCaption(control, id, heading);
    // The measurement mode, calculation and both output-source items take the list font rather
    // than the heading font.
    const std::pair<QWidget*, int> items[] = {{page->MEASUREMENT_MODECheck, 402},
                                              {page->CALCULATIONCheck, 406},
                                              {page->A01_OUT_SOURCE, 413},
                                              {page->A02_OUT_SOURCE, 421}};
    for (const auto& [control, id] : items) SetCaption(control, id, controls::ListFont());
    page->setWindowTitle(LoadResString(kStringTitle));
}
