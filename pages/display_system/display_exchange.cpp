// The display page's Set, Read and store: the display block at 0x00C0 and, on the full model,
// the displays' channels at 0x04B0.

#include <optional>

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/requests.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/item_model.h"
#include "pages/display_system/display_page.h"

using settings_page::ItemWrite;
using settings_page::SetItem;

namespace {

constexpr int kStringSetStarted = 3995;
constexpr int kStringSetCompleted = 4005;
constexpr int kStringReadStarted = 4015;
constexpr int kStringReadCompleted = 4025;
constexpr int kStringDisplay[] = {2100, 2110};
constexpr int kStringChannel = 179;
constexpr int kStringDecimalPoint = 2240;
constexpr int kStringBacklight = 4961;
constexpr int kStringLightsOut = 4962;
constexpr int kStringOutOfRange = 4480;
constexpr int kFullModel = 0;

// The names the set-failure question and the completion text give the page's values.
QString DisplayCaption(int display) {
    return LoadResString(kStringDisplay[display]);
}
QString ChannelCaption(int display) {
    return DisplayCaption(display) + ' ' + LoadResString(kStringChannel);
}
QString PointCaption(int display) {
    return LoadResString(kStringDecimalPoint) + QString::number(display + 1);
}

ItemWrite Words(int address, std::initializer_list<int> words) {
    QByteArray data;
    for (int word : words) data += item_model::EncodeListCode(word);
    return {ItemWrite::Write, address, data};
}

}  // namespace

// ---- Set ----------------------------------------------------------------------------------------

// The set-failure question names the display items with a blank after the caption, the
// decimal points and the back-light without one.
QList<SetItem> Form5::SetItems() {
    QList<SetItem> items;
    for (int display = 0; display < 2; ++display) {
        items << SetItem{
            kStringChannel, [this, display] { return ChannelWrite(display); }, {}, ChannelCaption(display) + ' '};
        items << SetItem{
            kStringDisplay[display], [this, display] { return ItemWrite(display); }, {}, DisplayCaption(display) + ' '};
        items << SetItem{
            kStringDecimalPoint, [this, display] { return PointWrite(display); }, {}, PointCaption(display)};
    }
    items << SetItem{kStringBacklight, [this] { return BacklightWrite(); }, {}, LoadResString(kStringBacklight)};
    return items;
}

// The channel registers exist on the full model only.
ItemWrite Form5::ChannelWrite(int display) const {
    const Display& controls = displays_[display];
    const int channel = controls.channel->currentIndex();
    if (!controls.item->isChecked() || channel < 0 || ModelFlag != kFullModel) return {};
    return Words(display_items::ChannelAddress(display), {channel});
}

// The instrument's item code of the entry, whatever list kind shows it.
ItemWrite Form5::ItemWrite(int display) const {
    const int code = ItemCode(display);
    if (!displays_[display].item->isChecked() || code < 0) return {};
    return Words(display_items::ItemAddress(display), {code});
}

ItemWrite Form5::PointWrite(int display) const {
    const Display& controls = displays_[display];
    const int point = controls.pointList->currentIndex();
    if (!controls.point->isChecked() || !IsOwnEnabled(controls.point) || point < 0) return {};
    return Words(display_items::PointAddress(display), {point});
}

// ON is one word; OFF goes with its lights-out time as two words in one request, and without
// a time it is not sent.
ItemWrite Form5::BacklightWrite() const {
    if (!LCD_Check->isChecked()) return {};
    if (optLCD[display_items::kBacklightOn]->isChecked())
        return Words(display_items::kBacklightAddress, {display_items::kBacklightOn});
    const int minutes = cmbLCD_Time->currentIndex();
    if (!optLCD[display_items::kBacklightOff]->isChecked() || minutes < 0) return {};
    return Words(display_items::kBacklightAddress, {display_items::kBacklightOff, minutes});
}

void Form5::SetParameter_Click() {
    helper_.RunSet({kStringSetStarted, kStringSetCompleted}, IsAnySelected(this), true, SetItems(),
                   [this] { ReadParameter_Click(); });
}

// ---- Read ---------------------------------------------------------------------------------------

void Form5::ReadParameter_Click() {
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, IsAnySelected(this), true, [this] { ReadBlocks(); });
}

// The display block, the model query, the channels (CH1 on a model without channel registers),
// then the items read, each into the list of its channel's kind. A failed block leaves its
// controls.
void Form5::ReadBlocks() {
    std::array<std::optional<int>, 2> itemCodes;
    if (const auto block = requests::ReadRegisters(requests::Table::Holding, display_items::kBlockAddress,
                                                   display_items::kBlockWords)) {
        const auto word = [&block](int address) { return block->int16(address); };
        for (int display = 0; display < 2; ++display) {
            const Display& controls = displays_[display];
            if (controls.item->isChecked()) itemCodes[display] = word(display_items::ItemAddress(display));
            if (controls.point->isChecked())
                ShowChoice(controls.pointList, word(display_items::PointAddress(display)), PointCaption(display));
        }
        if (LCD_Check->isChecked()) {
            const int mode = word(display_items::kBacklightAddress);
            ChooseBacklight(mode);
            if (mode != display_items::kBacklightOn && mode != display_items::kBacklightOff)
                NoteOutOfRange(LoadResString(kStringBacklight));
            ShowChoice(cmbLCD_Time, word(display_items::kBacklightAddress + 2), LoadResString(kStringLightsOut));
        }
    }
    ChannelCount = GetModelType();
    if (ModelFlag != kFullModel) {
        for (const Display& controls : displays_) controls.channel->setCurrentIndex(0);
    } else if (const auto channels = requests::ReadRegisters(requests::Table::Holding, display_items::kChannelAddress,
                                                             display_items::kChannelWords)) {
        for (int display = 0; display < 2; ++display) {
            if (displays_[display].item->isChecked())
                ShowChoice(displays_[display].channel, channels->int16(display_items::kChannelAddress + 2 * display),
                           ChannelCaption(display));
        }
    }
    for (int display = 0; display < 2; ++display) {
        if (!itemCodes[display]) continue;
        const Display& controls = displays_[display];
        // A model answer that changed the kind without a channel change rebuilds the list first.
        if (display_items::KindOf(ChannelCount, ModelFlag, controls.channel->currentIndex()) != controls.kind)
            RebuildItemList(display, display_items::Rebuild::ChannelChange);
        ShowChoice(controls.itemList, display_items::EntryOfCode(controls.kind, *itemCodes[display]),
                   DisplayCaption(display));
    }
}

// A value the list does not hold shows no choice, and the completion text names it.
void Form5::ShowChoice(QComboBox* list, int entry, const QString& caption) {
    const bool held = entry >= 0 && entry < list->count();
    list->setCurrentIndex(held ? entry : -1);
    if (!held) NoteOutOfRange(caption);
}

void Form5::NoteOutOfRange(const QString& caption) {
    helper_.NoteFailure(caption + ':' + LoadResString(kStringOutOfRange));
}
