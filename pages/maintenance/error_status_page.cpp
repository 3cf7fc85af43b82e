#include "pages/maintenance/error_status_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/link.h"
#include "core/requests.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "platform/dialogs.h"

namespace {

constexpr int kStringStarted = 4018;
constexpr int kStringCompleted = 4028;
constexpr int kStringChannelHeadings[] = {182, 183, 184};
constexpr int kStringCategoryHeading = 4920;
// The category of each grid row 1 to 16 (bits 15 down to 0).
constexpr int kStringCategories[Form8::kBitRows] = {4921, 4922, 4923, 4924, 4925, 4926, 4927, 4928,
                                                    4929, 4918, 4917, 4929, 4929, 4929, 4930, 4919};
// The status word is the last word of each channel's measured-value block.
constexpr int kStatusWordAddresses[] = {36, 5036, 9536};

constexpr int kGridWidth = 6635;
constexpr int kGridWidthOneChannel = 5035;
constexpr int kChannelColumnWidth = 800;
constexpr int kCategoryColumnWidth = 4000;

// GetModelType's answers.
constexpr qint32 kOneChannel = 1;
constexpr qint32 kTwoPaths = 2;
constexpr qint32 kTwoPipes = 3;

}  // namespace

Form8::Form8() : helper_(this, "Command10") {
    setObjectName(QStringLiteral("Form8"));
    QWidget* body = controls::ScrollingBody(this);
    LabelRAS = controls::Named<QLabel>(body, QStringLiteral("LabelRAS"));
    RASReadParameter = controls::Named<QPushButton>(body, QStringLiteral("RASReadParameter"));
    MSFlexGrid1 = new grid::Grid(body);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));

    // READ beside the grid, so that all sixteen bit rows fit a page at 1024 x 768.
    auto* gridColumn = new QVBoxLayout;
    gridColumn->addWidget(LabelRAS);
    gridColumn->addWidget(MSFlexGrid1);
    gridColumn->addStretch();
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addSpacing(LabelRAS->sizeHint().height());
    buttonColumn->addWidget(RASReadParameter);
    buttonColumn->addStretch();
    auto* layout = new QHBoxLayout(body);
    layout->addLayout(gridColumn);
    layout->addLayout(buttonColumn);
    layout->addStretch();
    connect(RASReadParameter, &QPushButton::clicked, this, [this] { RASReadParameter_Click(); });
}

void Form8::Form_Load() {
    QFont font = controls::ListFont();
    font.setPointSize(14);
    MSFlexGrid1->setFont(font);
    MSFlexGrid1->SetCols(4);
    MSFlexGrid1->SetRows(kBitRows + 1);
    MSFlexGrid1->SetFixedRows(1);
    MSFlexGrid1->SetFixedCols(0);
    MSFlexGrid1->SetWidthTwips(kGridWidth);
    // Every bit row in view at the grid's font, rather than the fixed height, which would
    // leave the lowest bits to scrolling.
    MSFlexGrid1->FitHeightToRows();
    ShowChannelColumns(true);
    for (int column = 0; column < 3; ++column)
        MSFlexGrid1->SetTextMatrix(0, column, LoadResString(kStringChannelHeadings[column]));
    MSFlexGrid1->SetTextMatrix(0, kCategoryColumn, LoadResString(kStringCategoryHeading));
    for (int row = 1; row <= kBitRows; ++row)
        MSFlexGrid1->SetTextMatrix(row, kCategoryColumn, LoadResString(kStringCategories[row - 1]));
}

void Form8::ShowChannelColumns(bool allChannels) {
    const int otherChannels = allChannels ? kChannelColumnWidth : 0;
    MSFlexGrid1->SetColWidth(0, kChannelColumnWidth);
    MSFlexGrid1->SetColWidth(1, otherChannels);
    MSFlexGrid1->SetColWidth(2, otherChannels);
    MSFlexGrid1->SetColWidth(kCategoryColumn, kCategoryColumnWidth);
    MSFlexGrid1->SetWidthTwips(allChannels ? kGridWidth : kGridWidthOneChannel);
}

void Form8::Form_Activate() {
    RASReadParameter->setEnabled(helper_.IsIdle());
}

void Form8::Form_Deactivate() {
    helper_.Deactivate();
}

void Form8::Form_Unload(bool& cancel) {
    helper_.Unload(cancel, [] {});
}

void Form8::hideForUnload() {
    helper_.CloseFrame();
}

// Every failure of the run is named in the completion text with its channel, so a column left
// empty is never taken for a clean read.
void Form8::RASReadParameter_Click() {
    helper_.Lock(kStringStarted);
    QStringList failures;
    qint32 model = 0;
    {
        const CommRunScope query;
        model = GetModelType();
        failures << query.FirstFailure();
    }
    if (!helper_.OpenPort(dialogs::vbOKOnly)) return;
    ReadChannel(0, failures);
    if (model == kOneChannel) {
        ShowChannelColumns(false);
    } else if (model == kTwoPaths || model == kTwoPipes) {
        ShowChannelColumns(true);
        ReadChannel(1, failures);
        ReadChannel(2, failures);
    } else {
        // Without the model answer CH2 and CH3 are not read: their columns must not go on
        // showing an earlier read as if it were this one.
        ClearBits(1);
        ClearBits(2);
    }
    helper_.FinishWith(kStringCompleted, CompletionFailureText(failures));
}

void Form8::ReadChannel(int column, QStringList& failures) {
    const auto word = requests::ReadRegisters(requests::Table::Input, kStatusWordAddresses[column], 1);
    if (word) {
        FillBits(column, word->word(kStatusWordAddresses[column]));
        return;
    }
    ClearBits(column);
    failures << MSFlexGrid1->TextMatrix(0, column) + QStringLiteral(": ") + CommError;
}

// Row r shows digit r of the word's 16-digit binary text: row 1 bit 15, row 16 bit 0.
void Form8::FillBits(int column, quint16 word) {
    const QString bits = QStringLiteral("%1").arg(word, kBitRows, 2, QLatin1Char('0'));
    for (int row = 1; row <= kBitRows; ++row) MSFlexGrid1->SetTextMatrix(row, column, bits.at(row - 1));
}

void Form8::ClearBits(int column) {
    for (int row = 1; row <= kBitRows; ++row) MSFlexGrid1->SetTextMatrix(row, column, QString());
}
