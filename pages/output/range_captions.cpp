/*
 * Sets the range page's captions and fonts from resource strings, then binds the range item table
 * to the page to show each item's caption and unit label and to limit typing. It works on the page
 * that Form2::instance() returns.
 */
#include "pages/output/range_captions.h"

#include "core/globals.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "pages/common/item_model.h"
#include "pages/output/range_items.h"
#include "pages/output/range_page.h"

void C02_RANGE_FrmInit() {
    Form2* page = Form2::instance();
    const QFont heading = controls::HeadingFont();
    controls::ShowCommandCaptions(page->SaveParameter, page->ReadParameter, page->SetParameter);
    page->Frame8[1]->setTitle(LoadResString(1175));
    page->Frame8[0]->setTitle(LoadResString(1170));
    page->Label4->setText(LoadResString(179));
    // Both frames and Label4 take the heading font, while the channel choices and chkCheck below
    // take the plain font.
    for (QWidget* control : {static_cast<QWidget*>(page->Frame8[0]), static_cast<QWidget*>(page->Frame8[1]),
                             static_cast<QWidget*>(page->Label4)})
        control->setFont(heading);
    for (QWidget* control :
         {static_cast<QWidget*>(page->ChannelSelect[0]), static_cast<QWidget*>(page->ChannelSelect[1]),
          static_cast<QWidget*>(page->ChannelSelect[2]), static_cast<QWidget*>(page->chkCheck)})
        control->setFont(controls::PlainFont());

    page->setWindowTitle(LoadResString(1170));
    // The unit labels of the current unit tables and of the last range kind and unit read for
    // the chosen channel, replacing the captions the saved values restored.
    SetHeatFlowUnitNames();
    SetFlowUnitNames(UnitFlag);
    // A saved channel outside the known banks falls back to channel 0 before it selects the unit
    // captions.
    const int channel = range_items::ChannelOf(Prm_RANGE_CHANNEL);
    const std::vector<item_model::Bound> items = item_model::Bind(page, range_items::Items());
    item_model::ShowCaptions(items, controls::ListFont());
    item_model::ShowUnitCaptions(items, channel);
    // A velocity range kind overrides the flow labels just set, with [ft/s] when UnitFlag is 1 and
    // [m/s] for any other value.
    if (RangeKindSel[channel] == range_items::kVelocity) {
        const QString velocity = UnitFlag == 1 ? QStringLiteral("[ft/s]") : QStringLiteral("[m/s]");
        for (QLabel* label : page->FlowLabels()) label->setText(velocity);
    }
    item_model::LimitTyping(items, UnitFlag);
}
