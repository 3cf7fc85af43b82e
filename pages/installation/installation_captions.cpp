/*
 * Fills the installation page's texts in the current language and sets its fonts. Tab titles,
 * command buttons, frame titles and the window title come from resource string ids, and both item
 * tables get their captions, unit labels and typing limits through item_model. The length unit
 * names are set before the length caption and the process table are shown, and the temperature
 * unit names before the energy table.
 */
#include "pages/installation/installation_captions.h"

#include "core/globals.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "pages/common/item_model.h"
#include "pages/installation/installation_items.h"
#include "pages/installation/installation_page.h"

namespace {

// Pairs a control with the resource string id of its caption, so that a list of controls can be
// captioned in one loop.
template <class Control>
struct Caption {
    Control* control;
    int stringId;
};

// Gives each button in the list its resource string and the same font, so the one font passed
// decides the look of the whole group.
void SetButtonCaptions(std::initializer_list<Caption<QAbstractButton>> captions, const QFont& font) {
    for (const auto& [control, id] : captions) {
        control->setText(LoadResString(id));
        control->setFont(font);
    }
}

// The item captions, unit labels and typing limits of one of the page's item tables.
void ShowItems(Form10* page, item_model::Table table) {
    // Bind ties each table entry to the page's controls, and the three calls below all work on
    // that bound list. UnitFlag is passed to LimitTyping because the tables give each text box a
    // pair of greatest lengths.
    const std::vector<item_model::Bound> items = item_model::Bind(page, table);
    item_model::ShowCaptions(items, controls::ItemFont());
    item_model::ShowUnitCaptions(items);
    item_model::LimitTyping(items, UnitFlag);
}

}  // namespace

void C01_SECHI_FrmInit() {
    Form10* page = Form10::instance();
    const QFont heading = controls::HeadingFont();
    // Tab 0 is the process tab and tab 1 is the energy tab; each has its own save, read and set
    // buttons.
    page->SetParameter2->setTabText(0, LoadResString(559));
    page->SetParameter2->setTabText(1, LoadResString(553));
    page->SetParameter2->setFont(heading);

    controls::ShowCommandCaptions(page->SaveParameter, page->ReadParameter, page->SetParameter);
    controls::ShowCommandCaptions(page->SaveParameterHeat, page->ReadParameterHeat, page->SetParameterHeat);
    SetButtonCaptions({{page->CmdBtnClear, 3880}, {page->CmdBtnAdjust, 1911}}, heading);
    page->lblChannel->setText(LoadResString(179));
    page->lblChannel->setFont(heading);
    // The two channel selectors and the two check boxes take the plain font, not the heading font
    // used around them.
    for (QWidget* control :
         {static_cast<QWidget*>(page->ChannelSelect[0]), static_cast<QWidget*>(page->ChannelSelect[1]),
          static_cast<QWidget*>(page->chkCheck), static_cast<QWidget*>(page->chkCheckHeat)})
        control->setFont(controls::PlainFont());

    // Frame8 is listed out of index order; each frame only gets its own title and the heading
    // font.
    const Caption<QGroupBox> frames[] = {{page->Frame8[1], 561},
                                         {page->Frame8[2], 553},
                                         {page->Frame8[3], 760},
                                         {page->fraSensor, 780},
                                         {page->Frame8[0], 2070}};
    for (const auto& [frame, id] : frames) {
        frame->setTitle(LoadResString(id));
        frame->setFont(heading);
    }
    // The sensor spacing check box is captioned with the item font, the same font ShowItems gives
    // to the tables' check boxes.
    SetButtonCaptions({{page->SENSOR_SPACINGCheck, 1380}}, controls::ItemFont());

    page->setWindowTitle(LoadResString(1640));
    SetLengthUnitNames(UnitFlag);
    page->Label5[0]->setFont(controls::UnitFont());
    page->Label5[0]->setText(item_model::UnitCaption(item_model::Unit::Length));
    ShowItems(page, installation_items::ProcessItems());
    SetTempUnitNames();
    ShowItems(page, installation_items::HeatItems());
}
