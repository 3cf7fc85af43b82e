/*
 * Fills in the measurement page's captions in the current language from a table that pairs each
 * control with a string number and a font group, and sets the unit labels' names and font.
 * SetCaption picks the text setter by widget type. The unit name setters run before
 * CurrentUnitCaptions is captured, and ShowUnitCaptions then shows them.
 */
#include "pages/trend/measure_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "core/globals.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/trend/measure_page.h"

namespace {

// Each group of captions takes a fresh font, so setting one group never changes another.
enum class CaptionFont { Button, Selector, ScaleFrame, ValueName, HeatName, Small };

QFont FontOf(CaptionFont kind) {
    // When LangOffset is 5000, heat item names use size 8 instead of 9.
    const bool english = LangOffset == 5000;
    switch (kind) {
    case CaptionFont::Button: {
        QFont font(UiFontName, 12);
        font.setBold(true);
        return font;
    }
    case CaptionFont::Selector: return QFont(UiFontName, 12);
    case CaptionFont::ScaleFrame: return QFont(UiFontName, 10);
    case CaptionFont::ValueName: return QFont(UiFontName, 9);
    case CaptionFont::HeatName: return QFont(UiFontName, english ? 8 : 9);
    case CaptionFont::Small: return QFont(UiFontName, 8);
    }
    return {};
}

struct Caption {
    QWidget* control;
    int stringId;
    CaptionFont font;
};

void SetCaption(const Caption& caption) {
    const QString text = LoadResString(caption.stringId);
    // Buttons, group boxes and labels take their own text setter; any other widget, such as the
    // page, gets a window title.
    if (auto* button = qobject_cast<QAbstractButton*>(caption.control)) button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(caption.control)) frame->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(caption.control)) label->setText(text);
    else caption.control->setWindowTitle(text);
    // The font is built fresh for every control, so no two controls share a QFont object.
    caption.control->setFont(FontOf(caption.font));
}

QList<Caption> CaptionTable(Form9* page) {
    using enum CaptionFont;
    using namespace measure_values;
    // ItemLabel is filled by BuildSection, so the page must be built before this table is made.
    const auto& item = page->ItemLabel;
    QList<Caption> table{
        {page->Stop, 1970, Button},
        {page->Start, 1230, Button},
        {page->SaveCSV, 180, Button},
        {page->Frame6, 1510, Button},
        {page->lblChannelSelect, 179, Selector},
        {page->lblFlowSelect, 2350, Selector},
    };
    const std::array<std::array<QLabel*, 2>, 3> heads{page->lblCh1, page->lblCh2, page->lblCh3};
    for (int c = 0; c < 3; ++c) {
        // Both section heads of a channel take the same string: CH1 182, CH2 183, CH3 184.
        for (QLabel* head : heads[c]) table.append({head, 182 + c, Selector});
    }
    table.append({
        {page->Frame4, 680, ScaleFrame},
        {item[FlowRate], 2220, ValueName},
        {item[FlowPercent], 2221, ValueName},
        {item[Velocity], 2180, ValueName},
        {item[StatusWord], 450, ValueName},
        {item[ForwardTotal], 2360, ValueName},
        {item[ForwardPulses], 2380, ValueName},
        {item[ReverseTotal], 2370, ValueName},
        {item[ReversePulses], 2390, ValueName},
        {item[HeatFlow], 2391, ValueName},
        {item[HeatFlowPercent], 2392, HeatName},
        {item[TempDifference], 2393, HeatName},
        {item[HeatingPulses], 2395, HeatName},
        {item[CoolingPulses], 2397, HeatName},
        {item[HeatingTotal], 2394, HeatName},
        {item[CoolingTotal], 2396, HeatName},
        {item[SupplyTemp], 2398, HeatName},
        {item[ReturnTemp], 2399, HeatName},
        {page, 1310, Small},
        {page->Label5, 1990, Small},
        {page->Label16, 100, Small},
        {page->Label15, 1450, Small},
        {page->Label14, 500, Small},
        {page->Label13, 1350, Small},
        {page->Label12, 1370, Small},
        {page->Label11, 510, Small},
    });
    return table;
}

}  // namespace

void C07_KEISOKU_FrmInit() {
    Form9* page = Form9::instance();
    // Form9::instance() is the first touch of the page and loads it.
    for (const Caption& caption : CaptionTable(page)) SetCaption(caption);
    SetFlowUnitNames(UnitFlag);
    SetTotalUnitNames(UnitFlag);
    SetHeatFlowUnitNames();
    SetHeatTotalUnitNames();
    SetTempUnitNames();
    // Captured after the unit name setters above have run.
    page->UnitCaptions = measure_units::CurrentUnitCaptions();
    for (const auto& labels : page->UnitLabel) {
        for (QLabel* label : labels) {
            // Items without a unit label, such as the status word, leave null entries here.
            if (label) label->setFont(FontOf(CaptionFont::Small));
        }
    }
    page->ShowUnitCaptions();
}
