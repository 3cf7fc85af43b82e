// The CONDITION tab: the operating information of both channels in the grid, and its CSV file.

#include <QDateTime>
#include <QScrollBar>
#include <algorithm>

#include "core/csv_file.h"
#include "core/globals.h"
#include "core/input_lock.h"
#include "core/link.h"
#include "core/requests.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/transit_time/transit_time_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

using namespace transit_time_condition;
using transit_time_items::Bank;

namespace {

constexpr int kStringReadStarted = 4019;
constexpr int kStringReadCompleted = 4029;
constexpr int kStringSaveTitle = 4060;
constexpr int kStringCondition = 3540;
constexpr int kStringNotRead = 3130;
constexpr int kStringItem = 1430;
constexpr int kStringUnit = 1901;
constexpr int kStringCh1 = 182;
constexpr int kStringCh2 = 183;
constexpr int kCaptionColumn = 0;
constexpr int kUnitColumn = 1;
constexpr int kCh1Column = 2;
constexpr int kCh2Column = 3;
constexpr int kCaptionWidth = 4200;
constexpr int kValueWidth = 1770;
constexpr int kGridBorder = 90;  // 8830 twips with both value columns, 7060 with one
constexpr int kTwipsPerPixel = 15;
constexpr int kCellMarginPixels = 12;

QString CurrentConditionTime() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

}  // namespace

void Form11::PrepareConditionGrid() {
    SubGetUnitForm11(UnitFlag, LangFlag);
    InfData1Grid->SetRows(kRows + 1);
    InfData1Grid->SetCols(4);
    InfData1Grid->SetFixedRows(1);
    InfData1Grid->SetFixedCols(2);
    const int widths[] = {kCaptionWidth, 1000, kValueWidth, kValueWidth};
    for (int col = 0; col < 4; ++col) InfData1Grid->SetColWidth(col, widths[col]);
    const int heads[] = {kStringItem, kStringUnit, kStringCh1, kStringCh2};
    for (int col = 0; col < 4; ++col) InfData1Grid->SetTextMatrix(0, col, LoadResString(heads[col]));
    for (int r = 1; r <= kRows; ++r) {
        // Captions from the left, so the blanks before "(CAL .)" line those up as they should.
        InfData1Grid->SetTextMatrix(r, kCaptionColumn, GridCaption(r, LangFlag == 0));
        InfData1Grid->item(r, kCaptionColumn)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const QString unit = UnitText(r, PageUnitText);
        InfData1Grid->SetTextMatrix(r, kUnitColumn, unit);
        ConditionText[r - 1] = {FileCaption(r), QString(), unit, QString()};
    }
    const QFont font(UiFontName, LangFlag == 0 ? 12 : 11, QFont::Normal, false);
    InfData1Grid->setFont(font);
    FitCaptionColumn();
    ShowCh2Column(true);
    // Rows as high as the font; the grid as high as all of them where the page has the room.
    InfData1Grid->FitHeightToRows();
    InfData1Grid->setMinimumHeight(InfData1Grid->maximumHeight() / 3);
    ConditionTime.clear();
    ConditionRead = 0;
}

// The caption column is widened where a caption in the grid's font would be cut (the longer
// Japanese ones).
void Form11::FitCaptionColumn() {
    int widest = 0;
    for (int r = 1; r <= kRows; ++r) {
        const QString caption = InfData1Grid->TextMatrix(r, kCaptionColumn);
        widest = std::max(widest, InfData1Grid->fontMetrics().horizontalAdvance(caption));
    }
    const int needed = (widest + kCellMarginPixels) * kTwipsPerPixel;
    InfData1Grid->SetColWidth(kCaptionColumn, std::max(kCaptionWidth, needed));
}

// The grid is as wide as its columns and border, with room beside it for the scroll bar its
// rows need on a low page, so the bar covers no value.
void Form11::ShowCh2Column(bool shown) {
    InfData1Grid->SetColWidth(kCh2Column, shown ? kValueWidth : 0);
    const int twips = InfData1Grid->ColWidth(kCaptionColumn) + InfData1Grid->ColWidth(kUnitColumn) +
                      (shown ? 2 : 1) * kValueWidth + kGridBorder;
    InfData1Grid->SetWidthTwips(twips);
    InfData1Grid->setFixedWidth(grid::Grid::TwipsToPixels(twips) +
                                InfData1Grid->verticalScrollBar()->sizeHint().width());
}

// The instrument's unit system and unit choices, so the velocity and angle units are its own;
// the other pages rebuild their unit captions from the emptied ones.
void Form11::ShowConditionUnits() {
    ReadUnitSystem();
    ClearProcessUnitTexts();
    ReadChFlowUnitReg(0);
    ReadChTotalUnitReg(0);
    ClearFlowUnitTexts();
    ClearTotalUnitTexts();
    if (ModelFlag == 0) ReadEnergyUnits();
    SubGetUnitForm11(UnitFlag, LangFlag);
    for (int r = 1; r <= kRows; ++r) {
        if (!FollowsUnits(r)) continue;
        const QString unit = UnitText(r, PageUnitText);
        InfData1Grid->SetTextMatrix(r, kUnitColumn, unit);
        ConditionText[r - 1].unit = unit;
    }
}

// One channel's block into its column. A failed read empties the column, so no earlier read's
// values stand beside this read's time, and names the channel and its failure.
bool Form11::ReadCondition(int channel, int column, QStringList& failures) {
    const auto block = requests::ReadRegisters(requests::Table::Input, kBlockAddress + Bank(channel), kBlockWords);
    if (!block) failures << LoadResString(channel == 0 ? kStringCh1 : kStringCh2) + ' ' + CommError;
    else if (channel == 0) ShowConditionUnits();
    ShowConditionValues(channel, column, block);
    return block.has_value();
}

// The block's values in the channel's column and file texts; no block empties them.
void Form11::ShowConditionValues(int channel, int column, const std::optional<RegisterBlock>& block) {
    for (int r = 1; r <= kRows; ++r) {
        const QString value = block ? ValueText(Rows()[r - 1], *block) : QString();
        InfData1Grid->SetTextMatrix(r, column, value);
        InfData1Grid->item(r, column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (channel == 0 ? ConditionText[r - 1].ch1 : ConditionText[r - 1].ch2) = value;
    }
}

// The file's time is that of this sequence's last good read, taken as the read ends, so that
// a sequence stopped by the port before CH2 leaves CH1's values with their own time.
void Form11::ReadInfButton_Click() {
    const CommRunScope run;
    helper_.Lock(kStringReadStarted);
    ChannelCount = GetModelType();
    if (!OpenMainPort()) {
        ReportPortFailure();
        helper_.Unlock();
        return;
    }
    QStringList failures;
    ConditionTime = ReadCondition(0, kCh1Column, failures) ? CurrentConditionTime() : QString();
    if (ChannelCount == 2 || ChannelCount == 3) {
        helper_.Lock(kStringReadStarted);
        if (!OpenMainPort()) {
            // An earlier read's CH2 values would otherwise stand beside this read's time.
            ShowConditionValues(1, kCh2Column, std::nullopt);
            ReportPortFailure();
            helper_.Unlock();
            return;
        }
        if (ReadCondition(1, kCh2Column, failures)) {
            ShowCh2Column(true);
            ConditionTime = CurrentConditionTime();
        }
    } else {
        ShowCh2Column(false);
    }
    // A failed channel names its own failure; otherwise the run's first one (the model query's).
    helper_.FinishWith(kStringReadCompleted,
                       CompletionFailureText(failures.isEmpty() ? QStringList{run.FirstFailure()} : failures));
    ConditionRead = 1;
}

void Form11::SaveInfButton_Click() {
    if (ConditionRead != 1) {
        dialogs::MsgBox(LoadResString(kStringCondition) + ' ' + LoadResString(kStringNotRead));
        return;
    }
    const QString file = AskCsvFile(kStringSaveTitle);
    if (!file.isEmpty() && !CSV_WriteCondition(file)) ReportCsvNotWritten(file);
}

bool Form11::CSV_WriteCondition(const QString& path) {
    return WriteCsvLines(path,
                         ConditionCsvLines(ConditionText, ConditionTime, InfData1Grid->ColWidth(kCh2Column) != 0));
}
