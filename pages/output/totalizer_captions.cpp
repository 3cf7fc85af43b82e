/*
 * Prepares the totalizer page each time it opens. It sets the command captions, the frame and
 * channel-row texts and fonts, and the window title. It then fills the item captions, unit labels
 * and typing limits from the bound item table for the chosen channel. The channel's saved
 * totalizer unit is first brought into the current unit system, so the unit labels below start
 * from a unit that system has.
 */
#include "pages/output/totalizer_captions.h"

#include "core/globals.h"
#include "core/instrument_facts.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "pages/common/item_model.h"
#include "pages/output/totalizer_items.h"
#include "pages/output/totalizer_page.h"

namespace {

// Resource string used for both the frame title and the window title.
constexpr int kStringTotal = 1610;

}  // namespace

void C03_SEKISAN_FrmInit() {
    Form3* page = Form3::instance();
    const QFont heading = controls::HeadingFont();
    controls::ShowCommandCaptions(page->SaveParameter, page->ReadParameter, page->SetParameter);
    page->Frame8[0]->setTitle(LoadResString(kStringTotal));
    page->Label4->setText(LoadResString(179));
    page->Frame8[0]->setFont(heading);
    page->Label4->setFont(heading);
    for (QWidget* control :
         {static_cast<QWidget*>(page->ChannelSelect[0]), static_cast<QWidget*>(page->ChannelSelect[1]),
          static_cast<QWidget*>(page->ChannelSelect[2]), static_cast<QWidget*>(page->chkCheck)})
        control->setFont(controls::PlainFont());

    page->setWindowTitle(LoadResString(kStringTotal));
    // The unit labels of the current unit tables and of the totalizer unit last known for the
    // chosen channel, replacing the captions the saved values restored.
    const int channel = totalizer_items::ChannelOf(Prm_TOTAL_CHANNEL);
    // Converted in place for the current UnitFlag before the unit tables and captions are filled.
    // ChannelOf keeps the index within 0 to 2 even when the saved channel is out of range.
    TotalUnitSel[channel] = qint16(instrument_facts::TotalUnitIn(TotalUnitSel[channel], UnitFlag));
    SetTotalUnitNames(UnitFlag);
    SetHeatTotalUnitNames();
    // Matches the item table to the page's controls afresh on each opening.
    const std::vector<item_model::Bound> items = item_model::Bind(page, totalizer_items::Items());
    item_model::ShowCaptions(items, controls::ListFont());
    item_model::ShowUnitCaptions(items, channel);
    item_model::LimitTyping(items, UnitFlag);
}
