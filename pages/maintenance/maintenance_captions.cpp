/*
 * Fills the error-status page (Form8) and the maintenance page (Form7) with their window titles,
 * button and label captions from the resource strings, each with its font. C10_RAS_FrmInit sets
 * Form8's title, READ button and heading label, both in the heading font. C11_MENTE_FrmInit
 * captions Form7's commands, check boxes and options in three fonts, heading, list and unit. It
 * also sets the temperature unit labels from the current unit.
 */
#include "pages/maintenance/maintenance_captions.h"

#include <QAbstractButton>
#include <QLabel>

#include "core/globals.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "pages/maintenance/error_status_page.h"
#include "pages/maintenance/maintenance_page.h"

void C10_RAS_FrmInit() {
    Form8* page = Form8::instance();
    page->setWindowTitle(LoadResString(460));
    page->RASReadParameter->setText(LoadResString(2030));
    page->LabelRAS->setText(LoadResString(1360));
    const QFont caption = controls::HeadingFont();
    page->RASReadParameter->setFont(caption);
    page->LabelRAS->setFont(caption);
}

namespace {

// Buttons of every kind (push, check, radio) and labels get the text; any other widget gets only
// the font.
void SetCaptions(std::initializer_list<std::pair<QWidget*, QString>> captions, const QFont& font) {
    for (const auto& [control, text] : captions) {
        if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
        control->setFont(font);
    }
}

}  // namespace

void C11_MENTE_FrmInit() {
    Form7* page = Form7::instance();
    const auto text = [](int id) { return LoadResString(id); };
    controls::ShowCommandCaptions(page->SaveParameter, page->ReadParameter, page->SetParameter);
    // The heading font goes to the release button and to the check boxes that tick each group.
    SetCaptions({{page->ReleaseParameter, text(1210)},
                 {page->TEST_MODECheck, text(850)},
                 {page->AO_Check, text(501)},
                 {page->AO2_Check, text(502)},
                 {page->TEMPCheck, text(554)},
                 {page->chkDO, text(247)}},
                controls::HeadingFont());
    // Both adjustment options share the same caption.
    SetCaptions({{page->ADJUSTMENT, text(1912)},
                 {page->ADJUSTMENT2, text(1912)},
                 {page->AO_DEFINITIONCheck, text(1250)},
                 {page->AO2_DEFINITIONCheck, text(1250)},
                 {page->Label8[7], text(860)},
                 {page->Label8[5], text(2040)},
                 {page->OUTPUT_DOOption, text(241)},
                 {page->SEKISAN_PULSEOption, text(1600) + ' ' + text(1250)},
                 {page->OUTPUT_DO2_FREQUENCYCheck, text(503)},
                 {page->CONFIRM_TSCheck, text(506)},
                 {page->CONFIRM_TRCheck, text(507)}},
                controls::ListFont());
    SetCaptions({{page->Label8[8], text(100)}, {page->Label8[6], text(10)}}, controls::UnitFont());
    page->setWindowTitle(text(1070));
    SetCaptions({{page->lblPulseUnit, text(131)}, {page->lblHz, text(40)}}, controls::UnitFont());
    // TempUnitNames is read only after SetTempUnitNames has run.
    SetTempUnitNames();
    const QString degree = controls::Bracketed(TempUnitNames, TempUnit);
    // Both degree labels show the same bracketed unit.
    SetCaptions({{page->lbldegreeUnit[0], degree}, {page->lbldegreeUnit[1], degree}}, controls::UnitFont());
}
