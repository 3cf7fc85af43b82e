/*
 * Holds the Set's rows as one constant table and the pure rules the page applies around them: the
 * register bank of a channel, the send-count list and code for each operation mode, value encoding
 * through item_model, group enabling and unit texts. The page walks Rows() in write order and uses
 * the send-count pair in both directions.
 */
#include "pages/transit_time/transit_time_items.h"

#include "core/instrument_facts.h"
#include "pages/common/item_model.h"

namespace transit_time_items {
namespace {

// The one operation-mode value that selects the HIGH SPEED counts; every other value, negative
// ones included, means NORMAL.
constexpr int kHighSpeed = 1;

constexpr Row kRows[] = {
    {1730, "SendPatternCheck", "SendPatternCombo", 9, Encoding::ListIndex},
    {1750, "SendCountCheck", "SendCountCombo", 0, Encoding::CountCode},
    {1890, "MeasureMethodCheck", "MeasureMethodCombo", 7, Encoding::ListIndex},
    {2170, "SaturateLevelCheck", "SaturateLevelInput", 6, Encoding::Whole},
    {3430, "ReceiveBalanceCheck", "ReceiveBalanceInput", 8, Encoding::Whole},
    {1410, "ReceivePeakCheck", "ReceivePeakCombo", 13, Encoding::ListIndex},
    {871, "TriggerLevelCheck", "TriggerLevelCtlManualOption", 1, Encoding::AutoManual, Group::Trigger},
    {870, "TriggerLevelCheck", "TriggerLevelInput", 2, Encoding::Whole, Group::Trigger, true},
    {530, "WindowTimeCheck", "WindowTimeCtlManualOption", 3, Encoding::AutoManual, Group::Window},
    {560, "WindowTimeCheck", "OpenTimeFInput", 4, Encoding::Whole, Group::Window, true},
    {570, "WindowTimeCheck", "OpenTimeRInput", 5, Encoding::Whole, Group::Window, true},
    {170, "AgcCheck", "AgcCtlManualOption", 10, Encoding::AutoManual, Group::Agc},
    {171, "AgcCheck", "AgcForwardInput", 11, Encoding::Hundredths, Group::Agc, true},
    {172, "AgcCheck", "AgcReverseInput", 12, Encoding::Hundredths, Group::Agc, true},
    {4904, "chkTRWaitTim", "txtTRWaitTim", 14, Encoding::Whole},
};

// Only Hundredths picks the scaled codec; every other encoding maps to Whole.
item_model::Codec CodecOf(Encoding encoding) {
    return encoding == Encoding::Hundredths ? item_model::Codec::Hundredths : item_model::Codec::Whole;
}

}  // namespace

int Bank(qint32 channel) {
    return channel == 1 ? instrument_facts::kChannelBanks[1] : 0;
}

bool IsHighSpeed(qint16 operationMode) {
    return operationMode == kHighSpeed;
}

QStringList SendCountEntries(qint16 operationMode) {
    if (IsHighSpeed(operationMode)) return {"4", "8", "16", "32", "64", "128"};
    return {"8", "16", "32", "64", "128", "256"};
}

// Example: NORMAL index 0 ("8") gives code 1, HIGH SPEED index 0 ("4") gives code 0;
// SendCountIndex undoes it, so NORMAL code 6 maps back to index 5 ("256") and NORMAL code 0 to -1.
int SendCountCode(int listIndex, qint16 operationMode) {
    return IsHighSpeed(operationMode) ? listIndex : listIndex + 1;
}

int SendCountIndex(int code, qint16 operationMode) {
    return IsHighSpeed(operationMode) ? code : code - 1;
}

std::span<const Row> Rows() {
    return kRows;
}

std::optional<QByteArray> EncodeText(Encoding encoding, const QString& text) {
    return item_model::EncodeText(CodecOf(encoding), text, {});
}

QByteArray EncodeCode(int code) {
    return item_model::EncodeListCode(code);
}

QString WordText(Encoding encoding, qint32 value) {
    return encoding == Encoding::Hundredths ? item_model::ScaledText(value, 2) : QString::number(value);
}

// Example: ticked under AUTO gives {true, false}; unticked gives {false, false} whatever is
// chosen.
Enabling GroupEnabling(bool ticked, bool manual) {
    return {ticked, ticked && manual};
}

std::array<QString, 4> UnitTexts(qint16 unitFlag, qint16 langFlag) {
    // unitFlag 0 is metric and langFlag 0 uses signs; any other value of either picks English
    // units or letters, e.g. (1, 1) gives ft/s, inch, degF and deg.
    const bool metric = unitFlag == 0;
    const bool signs = langFlag == 0;
    const QString degree(QChar(0x00B0));
    QString temperature;
    if (metric) temperature = signs ? QString(QChar(0x2103)) : QStringLiteral("degC");
    else temperature = signs ? degree + 'F' : QStringLiteral("degF");
    return {metric ? QStringLiteral("m/s") : QStringLiteral("ft/s"),
            metric ? QStringLiteral("mm") : QStringLiteral("inch"), temperature,
            signs ? degree : QStringLiteral("deg")};
}

}  // namespace transit_time_items
