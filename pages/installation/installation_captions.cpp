#include "pages/installation/installation_captions.h"

#include <QApplication>

#include "core/globals.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/installation/form10.h"

namespace {

constexpr int kStringPercent = 10;
constexpr int kStringSeconds = 100;

QFont HeadingFont() {
    QFont font(UiFontName, 12);
    font.setBold(true);
    return font;
}

// Every property of these fonts is set, so none is taken over from the bold frames around them.
// The item check boxes take the default face of a new font.
QFont ItemFont() {
    return QFont(QApplication::font().family(), 12, QFont::Normal, false);
}

QFont LabelFont() {
    return QFont(UiFontName, 8, QFont::Normal, false);
}

template <class Control>
struct Caption {
    Control* control;
    int stringId;
};

void SetButtonCaptions(std::initializer_list<Caption<QAbstractButton>> captions, const QFont& font) {
    for (const auto& [control, id] : captions) {
        control->setText(LoadResString(id));
        control->setFont(font);
    }
}

struct MaxLength {
    QLineEdit* box;
    int metric;
    int english;
};

void SetUnitLabel(QLabel* label, const QString& caption) {
    label->setFont(LabelFont());
    label->setText(caption);
}

// The temperature labels show the current temperature unit; the span and damping labels
// their fixed units.
void SetEnergyUnitLabels(Form10* page) {
    SetTempUnitNames();
    const QString temperature = settings_page::SettingsPage::Bracketed(TempUnitNames, TempUnit);
    for (QLabel* label : page->lblTemp) SetUnitLabel(label, temperature);
    for (QLabel* label : page->lblPer) SetUnitLabel(label, LoadResString(kStringPercent));
    for (QLabel* label : page->lblSec) SetUnitLabel(label, LoadResString(kStringSeconds));
}

}  // namespace

void C01_SECHI_FrmInit() {
    Form10* page = Form10::instance();
    const QFont heading = HeadingFont();
    page->SetParameter2->setTabText(0, LoadResString(559));
    page->SetParameter2->setTabText(1, LoadResString(553));
    page->SetParameter2->setFont(heading);

    SetButtonCaptions({{page->SaveParameter, 2140},
                       {page->ReadParameter, 2030},
                       {page->SetParameter, 1650},
                       {page->SaveParameterHeat, 2140},
                       {page->ReadParameterHeat, 2030},
                       {page->SetParameterHeat, 1650},
                       {page->CmdBtnClear, 3880},
                       {page->CmdBtnAdjust, 1911}},
                      heading);
    page->lblChannel->setText(LoadResString(179));
    page->lblChannel->setFont(heading);
    for (QWidget* control :
         {static_cast<QWidget*>(page->ChannelSelect[0]), static_cast<QWidget*>(page->ChannelSelect[1]),
          static_cast<QWidget*>(page->chkCheck), static_cast<QWidget*>(page->chkCheckHeat)})
        control->setFont(settings_page::SettingsPage::PlainFont());  // the program's plain font

    const Caption<QGroupBox> frames[] = {{page->Frame8[1], 561},
                                         {page->Frame8[2], 553},
                                         {page->Frame8[3], 760},
                                         {page->fraSensor, 780},
                                         {page->Frame8[0], 2070}};
    for (const auto& [frame, id] : frames) {
        frame->setTitle(LoadResString(id));
        frame->setFont(heading);
    }

    SetButtonCaptions({{page->SENSOR_SPACINGCheck, 1380},
                       {page->OUTER_DIAMETER, 1240},
                       {page->PIPE_MATERIAL, 2060},
                       {page->WALL_THICKNESS, 2880},
                       {page->TRANS_FREQUENCY, 2050},
                       {page->LINING_MATERIAL, 1120},
                       {page->LINING_THICKNESS, 1110},
                       {page->LINING_S_V, 1100},
                       {page->KIND_OF_FLUID, 2210},
                       {page->FLUID_S_V, 2200},
                       {page->VISCOSITY, 2020},
                       {page->SENSOR_MOUNT, 790},
                       {page->SENSOR_TYPE, 800}},
                      ItemFont());
    for (const heat_items::ItemInfo& info : heat_items::Items()) {
        QCheckBox* check = page->Heat(info.item).check;
        check->setText(LoadResString(info.captionId));
        check->setFont(ItemFont());
    }

    page->setWindowTitle(LoadResString(1640));
    SetLengthUnitNames(UnitFlag);
    const std::pair<QLabel*, int> unitLabels[] = {{page->Label8[0], 0}, {page->Label8[1], 0}, {page->Label5[0], 0},
                                                  {page->Label3[0], 2}, {page->Label2[0], 0}, {page->Label1[0], 1},
                                                  {page->Label1[1], 1}, {page->Label12[0], 1}};
    for (const auto& [label, unitName] : unitLabels) {
        label->setFont(LabelFont());
        label->setText('[' + LengthUnitNames.value(unitName) + ']');
    }

    SetEnergyUnitLabels(page);

    const MaxLength lengths[] = {{page->OUTER_DIAMETERText, 7, 8}, {page->TRANS_FREQUENCYText, 4, 5},
                                 {page->WALL_THICKNESSText, 6, 6}, {page->FLUID_S_VText, 4, 4},
                                 {page->LINING_S_VText, 4, 5},     {page->LINING_THICKNESSText, 6, 6},
                                 {page->VISCOSITYText, 20, 20}};
    for (const MaxLength& length : lengths)
        settings_page::SettingsPage::LimitTyping(length.box, UnitFlag == 0 ? length.metric : length.english);
    for (const heat_items::ItemInfo& info : heat_items::Items()) {
        if (QLineEdit* box = page->Heat(info.item).text) settings_page::SettingsPage::LimitTyping(box, info.maxLength);
    }
}
