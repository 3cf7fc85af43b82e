#include "pages/common/settings_page.h"

#include <QMdiSubWindow>
#include <QPushButton>

#include "core/convert.h"
#include "core/globals.h"
#include "core/input_lock.h"
#include "core/link.h"
#include "core/strings.h"
#include "core/units.h"
#include "mainwindow/mdiform1.h"
#include "pages/common/controls.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/windowing.h"

namespace settings_page {
namespace {

constexpr int kStringNotSetUp = 3930;
constexpr int kStringChooseChannel = 3931;
constexpr int kStringCommFailure = 3950;
constexpr int kStringStoreFailed = 3960;
constexpr int kStringStoreStarted = 4030;
constexpr int kStringStoreCompleted = 4040;
constexpr int kStringContinue = 4170;

QWidget* FrameOf(QWidget* page) {
    auto* frame = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    return frame ? static_cast<QWidget*>(frame) : page;
}

}  // namespace

void DispatchActivation(QWidget* previous, QWidget* current) {
    if (!current) return;
    if (previous && previous != current) {
        if (auto* page = dynamic_cast<ActivePage*>(previous)) page->Form_Deactivate();
    }
    if (auto* page = dynamic_cast<ActivePage*>(current)) page->Form_Activate();
}

SettingsPage::SettingsPage(QWidget* page, const char* buttonName)
    : page_(page), button_(MDIForm1::instance()->findChild<QPushButton*>(QLatin1String(buttonName))) {}

// ---- Items ------------------------------------------------------------------------------

void SettingsPage::OnLostFocus(QLineEdit* box, std::function<void()> handler) {
    controls::OnLostFocus(box, [this, handler = std::move(handler)] {
        if (!unloading_) handler();
    });
}

// ---- Activation, deactivation, closing --------------------------------------------------

bool SettingsPage::IsIdle() const {
    return !CommBusy && IsMeasureStopped(page_);
}

void SettingsPage::SetEnabled(const QList<QWidget*>& controls, bool enabled) {
    for (QWidget* control : controls) control->setEnabled(enabled);
}

qint32 SettingsPage::QueryModel() {
    EnableUserInput(page_, false);
    windowing::SetWaitCursor(true);
    const qint32 model = GetModelType();
    EnableUserInput(page_, true);
    windowing::SetWaitCursor(false);
    return model;
}

void SettingsPage::Deactivate() {
    FrameOf(page_)->hide();
    MDIForm1::SetHighlighted(button_, false);
}

void SettingsPage::CloseFrame() {
    QWidget* frame = FrameOf(page_);
    frame->hide();
    if (frame != page_) forms::DeleteWhenSafe(frame);
}

void SettingsPage::Unload(bool& cancel, const std::function<void()>& putAside) {
    if (CommBusy) {
        cancel = true;
        return;
    }
    unloading_ = true;
    MDIForm1::SetHighlighted(button_, false);
    putAside();
}

// ---- Sequences ----------------------------------------------------------------------------

bool SettingsPage::ChannelChosen(bool available) {
    if (available) return true;
    dialogs::MsgBox(LoadResString(kStringChooseChannel), dialogs::vbOKOnly);
    return false;
}

void SettingsPage::Lock(int startedText) {
    firstFailure_.clear();
    EnableUserInput(page_, false);
    windowing::SetWaitCursor(true);
    MDIForm1::instance()->SetStatusLine(LoadResString(startedText));
}

bool SettingsPage::OpenPort() {
    if (OpenMainPort()) return true;
    dialogs::MsgBox(LoadResString(kStringCommFailure), dialogs::vbCritical);
    EnableUserInput(page_, true);
    windowing::SetWaitCursor(false);
    MDIForm1::instance()->SetStatusLine(LoadResString(kStringCommFailure));
    return false;
}

void SettingsPage::Finish(int completedText) {
    EnableUserInput(page_, true);
    windowing::SetWaitCursor(false);
    MDIForm1::instance()->SetStatusLine(LoadResString(completedText) + ' ' + FailureText());
}

QString SettingsPage::FailureText() const {
    return firstFailure_.isEmpty() ? CommError : firstFailure_;
}

void SettingsPage::NoteFailure() {
    if (firstFailure_.isEmpty()) firstFailure_ = CommError;
}

bool SettingsPage::AskToContinue(int captionId) {
    const QString prompt = LoadResString(captionId) + ' ' + LoadResString(kStringNotSetUp) + QStringLiteral("\r\n") +
                           LoadResString(kStringContinue);
    return dialogs::MsgBox(prompt, dialogs::vbOKCancel | dialogs::vbQuestion, kProductName) == dialogs::vbOK;
}

// Answers false when the user cancelled the run.
bool SettingsPage::WriteItems(const QList<SetItem>& items) {
    for (const SetItem& item : items) {
        const ItemWrite write = item.build();
        if (write.kind == ItemWrite::Skip) continue;
        const bool written = write.kind == ItemWrite::Write && WriteWords(write.address, write.data);
        if (!written && !AskToContinue(item.captionId)) return false;
    }
    return true;
}

void SettingsPage::RunSet(const SequenceTexts& texts, bool anyTicked, bool channelAvailable,
                          const QList<SetItem>& items, const std::function<void()>& readBack) {
    if (!anyTicked || !ChannelChosen(channelAvailable)) return;
    Lock(texts.started);
    StopRequest = 0;
    if (!OpenPort()) return;
    if (WriteItems(items)) {
        ReadAfterSet = true;
        readBack();
        ReadAfterSet = false;
    }
    Finish(texts.completed);
}

void SettingsPage::RunRead(const SequenceTexts& texts, bool anyTicked, bool channelAvailable,
                           const std::function<void()>& readBlocks) {
    if (!anyTicked || !ChannelChosen(channelAvailable)) return;
    if (!ReadAfterSet) Lock(texts.started);
    if (!OpenPort()) return;
    readBlocks();
    if (!ReadAfterSet) Finish(texts.completed);
}

void SettingsPage::RunStore() {
    Lock(kStringStoreStarted);
    const bool stored = SaveDeviceParams();
    NoteFailure();
    windowing::SetWaitCursor(false);
    if (!stored) dialogs::MsgBox(LoadResString(kStringStoreFailed), dialogs::vbCritical, kProductName);
    Finish(stored ? kStringStoreCompleted : kStringStoreFailed);
}

std::optional<QByteArray> SettingsPage::ReadWords(quint8 function, int address, int words) {
    QByteArray tx(8, '\0');
    tx[0] = char(StationByte());
    tx[1] = char(function);
    AddressToBytes(address, tx, 2);
    AddressToBytes(words, tx, 4);
    const qint16 rxLast = qint16(4 + 2 * words);
    QByteArray rx(rxLast + 1, '\0');
    if (!CommTransact(tx, 7, rx, rxLast, kModeNormal)) {
        NoteFailure();
        return std::nullopt;
    }
    return rx.mid(3, 2 * words);
}

bool SettingsPage::WriteWords(int address, const QByteArray& data) {
    const int words = int(data.size() / 2);
    QByteArray tx(7, '\0');
    tx[0] = char(StationByte());
    tx[1] = 0x10;
    AddressToBytes(address, tx, 2);
    AddressToBytes(words, tx, 4);
    tx[6] = char(data.size());
    tx += data;
    tx += QByteArray(2, '\0');
    QByteArray rx(8, '\0');
    const bool ok = CommTransact(tx, qint16(tx.size() - 1), rx, 7, kModeNormal);
    NoteFailure();
    return ok && CheckEchoInt(rx, words);
}

bool SettingsPage::WriteWord(int address, qint16 value) {
    QByteArray tx(8, '\0');
    tx[0] = char(StationByte());
    tx[1] = 0x06;
    AddressToBytes(address, tx, 2);
    QByteArray word(2, '\0');
    IntToBytes(value, word);
    tx.replace(4, 2, word);
    QByteArray rx(8, '\0');
    const bool ok = CommTransact(tx, 7, rx, 7, kModeNormal);
    NoteFailure();
    return ok && CheckEchoValue(rx, value, 0);
}

}  // namespace settings_page
