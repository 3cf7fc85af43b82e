/*
 * Fills the display page's captions from the string table: the command buttons, both frame titles
 * in the heading font, four option captions in the list font, and the window title. Then the
 * page's small font is set, and Qt passes it on to every child without a font of its own. chkCheck
 * is given the plain font so that it keeps that font.
 */
#include "pages/display_system/display_captions.h"

#include "core/strings.h"
#include "pages/common/controls.h"
#include "pages/display_system/display_page.h"

void C04_HYOJI_FrmInit() {
    Form5* page = Form5::instance();
    const QFont heading = controls::HeadingFont();
    controls::ShowCommandCaptions(page->SaveParameter, page->ReadParameter, page->SetParameter);
    page->Frame8[1]->setTitle(LoadResString(2110));
    page->Frame8[1]->setFont(heading);
    page->Frame8[0]->setTitle(LoadResString(2100));
    page->Frame8[0]->setFont(heading);
    const QFont item = controls::ListFont();
    // Two controls share each string id, so both selections show one caption and both unit options
    // show another.
    const std::pair<QAbstractButton*, int> items[] = {
        {page->Selection1, 4670}, {page->Selection2, 4670}, {page->Flow_Unit2, 2240}, {page->Flow_Unit1, 2240}};
    for (const auto& [box, id] : items) {
        box->setText(LoadResString(id));
        box->setFont(item);
    }
    page->setWindowTitle(LoadResString(2120));
    // The page's own small font; controls the captions leave alone keep the program's plain one.
    page->setFont(controls::UnitFont());
    page->chkCheck->setFont(controls::PlainFont());
}
