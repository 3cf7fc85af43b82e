#include "pages/display_system/display_page.h"

#include <QSignalBlocker>

#include "core/code_tables.h"
#include "core/globals.h"
#include "core/input_lock.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "pages/common/controls.h"

using display_items::Rebuild;

namespace {

constexpr qint16 kCodeDecimalPoint = 19;
constexpr qint16 kCodeChannel = 63;
constexpr int kStringBacklight = 4961;
constexpr int kStringLightsOut = 4962;
constexpr int kStringMinute = 4963;
constexpr int kStringOn = 2330;
constexpr int kStringOff = 2340;
constexpr int kOneChannel = 1;

// The saved values of display 0 or 1: channel, item, decimal point.
struct SavedDisplay {
    QString* channel;
    QString* item;
    QString* point;
};
std::array<SavedDisplay, 2> SavedDisplays() {
    return {SavedDisplay{&Prm_DISPLAY_DISPLAY1_SELECT_CH, &Prm_DISPLAY_DISPLAY1_SELECT_Data,
                         &Prm_DISPLAY_DISPLAY1_DECIMAL_POINT_Data},
            SavedDisplay{&Prm_DISPLAY_DISPLAY2_SELECT_CH, &Prm_DISPLAY_DISPLAY2_SELECT_Data,
                         &Prm_DISPLAY_DISPLAY2_DECIMAL_POINT_Data}};
}

}  // namespace

// ---- Load, activation, deactivation, unload -------------------------------------------------

void Form5::Form_Load() {
    LCD_Check->setText(LoadResString(kStringBacklight));
    LCD_Check->setFont(controls::ListFont());
    lblLCD_Time->setText(LoadResString(kStringLightsOut));
    lblTimeUnit->setText('[' + LoadResString(kStringMinute) + ']');
    for (QLabel* label : {lblLCD_Time, lblTimeUnit}) {
        label->setFont(controls::ListFont());
        label->setEnabled(false);
    }
    SubSetLCDTimeForm5();
    optLCD[0]->setText(LoadResString(kStringOn));
    optLCD[1]->setText(LoadResString(kStringOff));
    for (QRadioButton* option : optLCD) {
        option->setFont(controls::ListFont());
        option->setEnabled(false);
    }
    SubGetSelectForm5();
    SubGetUnitForm5();
    SubGetCHForm5();
    ChannelCount = helper_.QueryModelWhenIdle(ChannelCount);
    for (int display = 0; display < 2; ++display) {
        controls::FillList(displays_[display].pointList, pointTexts_);
        controls::FillList(displays_[display].channel, channelTexts_);
        FillItemList(display);
        displays_[display].itemList->setEnabled(false);
    }
    chkCheck->setChecked(false);
    SetteiHannei();
}

void Form5::SubGetSelectForm5() {
    itemTexts_.clear();
    for (int id : display_items::kItemStrings) itemTexts_ << LoadResString(id);
}

// The patterns read the same in both languages and whatever the unit system.
void Form5::SubGetUnitForm5() {
    pointTexts_ = CodeTableTexts(kCodeDecimalPoint, display_items::kPointCodes);
}

void Form5::SubGetCHForm5() {
    channelTexts_ = CodeTableTexts(kCodeChannel, display_items::kChannelCodes);
}

void Form5::SubSetLCDTimeForm5() {
    QStringList minutes;
    for (int minute = 0; minute < display_items::kMinutes; ++minute) minutes << QString::number(minute);
    controls::FillList(cmbLCD_Time, minutes);
}

void Form5::Form_Activate() {
    if (!helper_.EnableWhenIdle(SequenceControls())) return;
    ChannelCount = helper_.QueryModel();
    for (const Display& display : displays_) {
        if (!display.item->isChecked()) continue;
        display.channel->setEnabled(ChannelCount != kOneChannel);
        if (ChannelCount == kOneChannel) display.channel->setCurrentIndex(0);
    }
    for (int display = 0; display < 2; ++display) RebuildItemList(display, Rebuild::Activation);
}

void Form5::Form_Deactivate() {
    helper_.Deactivate();
}

void Form5::Form_Unload(bool& cancel) {
    helper_.Unload(cancel, [this] { Taihi_Form5(); });
}

void Form5::hideForUnload() {
    helper_.CloseFrame();
}

// ---- Item rules -------------------------------------------------------------------------------

void Form5::chkCheck_Click() {
    controls::TickAll(ItemBoxes(), chkCheck->isChecked());
}

// A one-channel instrument shows CH1 only: another channel is taken back to none.
void Form5::Selection_Click(int display) {
    const Display& controls = displays_[display];
    const bool ticked = controls.item->isChecked();
    controls.itemList->setEnabled(ticked);
    controls.channel->setEnabled(ticked && ChannelCount != kOneChannel);
    if (ticked && ChannelCount == kOneChannel && controls.channel->currentIndex() != 0)
        controls.channel->setCurrentIndex(-1);
}

void Form5::CHCombo_Click(int display) {
    RebuildItemList(display, Rebuild::ChannelChange);
}

// The decimal point applies to flows, actual totals and thermal values, and while no item is
// chosen; the box keeps its tick while disabled.
void Form5::SelectionCombo_Click(int display) {
    const Display& controls = displays_[display];
    const int code = ItemCode(display);
    const bool offered = code < 0 || display_items::DecimalPointOffered(code);
    controls.point->setEnabled(offered);
    if (!offered) controls.pointList->setEnabled(false);
    else if (controls.point->isChecked()) controls.pointList->setEnabled(true);
}

void Form5::Flow_Unit_Click(int display) {
    const Display& controls = displays_[display];
    controls.pointList->setEnabled(controls.point->isChecked() && IsOwnEnabled(controls.point));
}

void Form5::LCD_Check_Click() {
    const bool ticked = LCD_Check->isChecked();
    for (QRadioButton* option : optLCD) option->setEnabled(ticked);
    if (ticked) optLCD_Click();
    else {
        for (QWidget* control : {static_cast<QWidget*>(cmbLCD_Time), static_cast<QWidget*>(lblLCD_Time),
                                 static_cast<QWidget*>(lblTimeUnit)})
            control->setEnabled(false);
    }
}

// The lights-out time applies while OFF is chosen.
void Form5::optLCD_Click() {
    const bool off = optLCD[display_items::kBacklightOff]->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(cmbLCD_Time), static_cast<QWidget*>(lblLCD_Time), static_cast<QWidget*>(lblTimeUnit)})
        control->setEnabled(off);
}

// The item list of the kind that the model answer and the display's channel give, without a
// choice; the list keeps its enabled state, which its item box decides.
void Form5::FillItemList(int display) {
    Display& controls = displays_[display];
    controls.kind = display_items::KindOf(ChannelCount, ModelFlag, controls.channel->currentIndex());
    const int first = display_items::CodeOfEntry(controls.kind, 0);
    const bool enabled = controls.itemList->isEnabled();
    controls::FillList(controls.itemList, itemTexts_.mid(first, display_items::EntryCount(controls.kind)));
    controls.itemList->setEnabled(enabled);
}

// The item chosen before stays chosen when the new list holds it; otherwise the fallback of
// `why`. The decimal-point rule runs for the choice made.
void Form5::RebuildItemList(int display, Rebuild why) {
    const int code = ItemCode(display);
    FillItemList(display);
    const Display& controls = displays_[display];
    {
        const QSignalBlocker quiet(controls.itemList);
        controls.itemList->setCurrentIndex(display_items::RebuildChoice(controls.kind, code, why));
    }
    SelectionCombo_Click(display);
}

int Form5::ItemCode(int display) const {
    const Display& controls = displays_[display];
    return display_items::CodeOfEntry(controls.kind, controls.itemList->currentIndex());
}

// ON (0) or OFF (1); any other mode leaves neither chosen.
void Form5::ChooseBacklight(int mode) {
    if (mode == display_items::kBacklightOn || mode == display_items::kBacklightOff) {
        optLCD[mode]->setChecked(true);
        return;
    }
    for (QRadioButton* option : optLCD) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    optLCD_Click();
}

void Form5::SaveParameter_Click() {
    helper_.RunStore();
}

// ---- Saved page values ----------------------------------------------------------------------

void Form5::Taihi_Form5() {
    for (int display = 0; display < 2; ++display) {
        const SavedDisplay saved = SavedDisplays()[display];
        *saved.channel = controls::ListChoiceText(displays_[display].channel);
        *saved.item = controls::ListChoiceText(displays_[display].itemList);
        *saved.point = controls::ListChoiceText(displays_[display].pointList);
    }
    Prm_DISPLAY_LCD_BACKLIGHT_MODE = optLCD[0]->isChecked()   ? QStringLiteral("0")
                                     : optLCD[1]->isChecked() ? QStringLiteral("1")
                                                              : QString();
    Prm_DISPLAY_LCD_BACKLIGHT_TIME = controls::ListChoiceText(cmbLCD_Time);
}

// The item is saved as its position in the list shown, so it is restored after the channel,
// into the list of that channel's kind: an item of the CH3 list comes back as the same item.
// A saved position the list does not hold gives no choice.
void Form5::SetteiHannei() {
    for (int display = 0; display < 2; ++display) {
        const SavedDisplay saved = SavedDisplays()[display];
        const Display& controls = displays_[display];
        controls::RestoreListChoice(controls.channel, *saved.channel);
        controls::RestoreListChoice(controls.itemList, *saved.item);
        controls::RestoreListChoice(controls.pointList, *saved.point);
    }
    const QString mode = Prm_DISPLAY_LCD_BACKLIGHT_MODE.trimmed();
    ChooseBacklight(mode == QLatin1String("0")   ? display_items::kBacklightOn
                    : mode == QLatin1String("1") ? display_items::kBacklightOff
                                                 : -1);
    controls::RestoreListChoice(cmbLCD_Time, Prm_DISPLAY_LCD_BACKLIGHT_TIME);
}
