/*
 * The shared helper behind every settings page: it runs the Set, Read and store sequences under
 * one input lock, status line and failure list, and it handles the page's activation, deactivation
 * and unload. Each sequence follows the same order. A RunSelection freezes the chosen option and a
 * CommRunScope collects the run's first failure. Then come Lock, the port, the page's work, and
 * Finish, which unlocks and shows the completion text with the failures. A Set's read-back enters
 * RunRead with ReadAfterSet raised, so it shares the Set's lock, selection and completion text
 * instead of taking its own.
 */
#include "pages/common/settings_page.h"

#include <QMdiSubWindow>

#include "core/globals.h"
#include "core/host_window.h"
#include "core/input_lock.h"
#include "core/link.h"
#include "core/requests.h"
#include "core/store_settings.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/windowing.h"

namespace settings_page {
namespace {

constexpr int kStringChooseChannel = 3931;
constexpr int kStringCommFailure = 3950;
constexpr int kStringStoreFailed = 3960;
constexpr int kStringStoreStarted = 4030;
constexpr int kStringStoreCompleted = 4040;
constexpr int kStringContinue = 4170;
constexpr int kStringOutOfRange = 4480;

// Answers the page's MDI frame when it sits in one, else the page itself; Deactivate and
// CloseFrame act on whichever this returns.
QWidget* FrameOf(QWidget* page) {
    auto* frame = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    return frame ? static_cast<QWidget*>(frame) : page;
}

}  // namespace

// The lambda holds its own copy of `write`, so a control changed later cannot alter what this item
// sends.
SetItem DecidedItem(int captionId, const ItemWrite& write) {
    return {captionId, [write] { return write; }};
}

// Holds the selection from a sequence's start to its end; a Set's read-back runs inside the
// Set's and keeps its selection.
class SettingsPage::RunSelection {
public:
    // Only the outermost RunSelection takes the snapshot: a nested one (a Set's read-back in
    // RunRead) finds runSelection_ already set, becomes a non-owner, and neither replaces nor
    // clears it.
    explicit RunSelection(SettingsPage& page) : page_(page), owner_(!page.runSelection_) {
        if (owner_) page_.runSelection_ = page_.Selected();
    }
    // Because the snapshot is cleared here, every early return of RunSet or RunRead, such as a
    // port failure, still ends it.
    ~RunSelection() {
        if (owner_) page_.runSelection_.reset();
    }
    RunSelection(const RunSelection&) = delete;
    RunSelection& operator=(const RunSelection&) = delete;

private:
    SettingsPage& page_;
    bool owner_;
};

static void MainStatusLine(const QString& message) {
    HostWindow::Current().SetStatusLine(message);
}

SettingsPage::SettingsPage(QWidget* page, const char* buttonName, Selector selector)
    : page_(page), buttonName_(buttonName), selector_(std::move(selector)), status_(MainStatusLine) {}

void SettingsPage::SetStatusLine(StatusLine line) {
    status_ = std::move(line);
}

// ---- Items ------------------------------------------------------------------------------

void SettingsPage::OnLostFocus(QLineEdit* box, std::function<void()> handler) {
    // The unloading_ check runs when the focus leaves, not when the handler is attached, so
    // handlers attached before Unload are silenced too.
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

bool SettingsPage::EnableWhenIdle(const QList<QWidget*>& controls) const {
    const bool idle = IsIdle();
    SetEnabled(controls, idle);
    return idle;
}

qint32 SettingsPage::QueryModel() {
    qint32 model = -1;
    {
        // The inner scope releases the InputLock before the wait cursor is restored; the -1 is
        // always replaced by GetModelType's answer.
        const InputLock lock(page_);
        windowing::SetWaitCursor(true);
        model = GetModelType();
    }
    windowing::SetWaitCursor(false);
    return model;
}

qint32 SettingsPage::QueryModelWhenIdle(qint32 known) {
    // When not idle, the caller's value comes back unchanged, with no lock and no cursor change.
    return IsIdle() ? QueryModel() : known;
}

void SettingsPage::Deactivate() {
    FrameOf(page_)->hide();
    HostWindow::Current().SetPageButtonHighlighted(buttonName_, false);
}

void SettingsPage::CloseFrame() {
    QWidget* frame = FrameOf(page_);
    frame->hide();
    // A page without its own frame is only hidden, never deleted here.
    if (frame != page_) forms::DeleteWhenSafe(frame);
}

void SettingsPage::Unload(bool& cancel, const std::function<void()>& putAside) {
    // While CommBusy the unload is cancelled and nothing else changes; otherwise unloading_ is
    // raised before putAside, so focus-loss handlers fired during teardown do nothing.
    if (CommBusy) {
        cancel = true;
        return;
    }
    unloading_ = true;
    HostWindow::Current().SetPageButtonHighlighted(buttonName_, false);
    putAside();
}

// ---- Sequences ----------------------------------------------------------------------------

bool SettingsPage::ChannelChosen(bool available) {
    if (available) return true;
    dialogs::MsgBox(LoadResString(kStringChooseChannel), dialogs::vbOKOnly);
    return false;
}

void SettingsPage::Lock(int startedText) {
    notedFailures_.clear();
    // A second Lock in one run keeps the first InputLock, yet still clears the noted failures and
    // shows the start text again.
    if (!lock_) lock_.emplace(page_);
    windowing::SetWaitCursor(true);
    status_(LoadResString(startedText));
}

void SettingsPage::Unlock() {
    lock_.reset();
}

bool SettingsPage::OpenPort(int style) {
    return OpenPortReporting(status_, style);
}

// On failure this releases the lock before writing the status text, and no Finish follows, so the
// caller must return at once.
bool SettingsPage::OpenPortReporting(const StatusLine& line, int style) {
    if (OpenMainPort()) return true;
    dialogs::MsgBox(LoadResString(kStringCommFailure), style);
    Unlock();
    windowing::SetWaitCursor(false);
    line(LoadResString(kStringCommFailure));
    return false;
}

void SettingsPage::Finish(int completedText, const CommRunScope& run) {
    // An empty FirstFailure falls back to CommError; the link failure always leads the list,
    // followed by the notes in the order NoteFailure took them.
    const QString linkFailure = run.FirstFailure().isEmpty() ? CommError : run.FirstFailure();
    const QString failures = CompletionFailureText(QStringList{linkFailure} + notedFailures_);
    notedFailures_.clear();
    FinishWith(completedText, failures);
}

void SettingsPage::NoteFailure(const QString& failure) {
    notedFailures_ << failure;
}

void SettingsPage::NoteOutOfRange(const QString& caption) {
    // Example: the caption "  Flow " becomes "Flow: " followed by the out-of-range text.
    NoteFailure(caption.trimmed() + QStringLiteral(": ") + LoadResString(kStringOutOfRange));
}

void SettingsPage::FinishWith(int completedText, const QString& failures) {
    Unlock();
    windowing::SetWaitCursor(false);
    status_(LoadResString(completedText) + ' ' + failures);
}

bool SettingsPage::AskToContinue(const SetItem& item, int notSetUpText) {
    // A caption text wins over captionId, and a prompt replaces the caption and its blank
    // entirely; only the OK button answers true.
    const QString caption = item.caption.isEmpty() ? LoadResString(item.captionId) : item.caption;
    const QString lead = item.prompt.isEmpty() ? caption + ' ' : item.prompt;
    const QString prompt = lead + LoadResString(notSetUpText) + QStringLiteral("\r\n") + LoadResString(kStringContinue);
    return dialogs::MsgBox(prompt, dialogs::vbOKCancel | dialogs::vbQuestion, kProductName) == dialogs::vbOK;
}

bool SettingsPage::Written(const ItemWrite& write) {
    if (!write.oneWord) return requests::WriteRegisters(write.address, write.data);
    // Packs the first two bytes most significant first, so data 0x01 0x2C gives the word 0x012C
    // (300); data needs at least two bytes.
    const quint16 word = quint16((quint8(write.data.at(0)) << 8) | quint8(write.data.at(1)));
    return requests::WriteRegister(write.address, word);
}

// Answers false when the user cancelled the run.
bool SettingsPage::WriteItems(const QList<SetItem>& items, int notSetUpText) {
    for (const SetItem& item : items) {
        // Each build runs at its item's turn, after the earlier writes have been sent.
        const ItemWrite write = item.build();
        if (write.kind == ItemWrite::Skip) continue;
        // A Refused item, or a Write whose request fails, asks the question: OK goes on to the
        // next item, while Cancel returns false at once and leaves the later items unbuilt.
        if (!(write.kind == ItemWrite::Write && Written(write)) && !AskToContinue(item, notSetUpText)) return false;
    }
    return true;
}

void SettingsPage::RunSet(const SequenceTexts& texts, bool anyTicked, bool channelAvailable,
                          const QList<SetItem>& items, const std::function<void()>& readBack) {
    // When nothing is ticked or the channel check fails, nothing happens, not even the lock.
    if (!anyTicked || !ChannelChosen(channelAvailable)) return;
    const RunSelection selection(*this);
    const CommRunScope run;
    Lock(texts.started);
    StopRequest = 0;
    // OpenPort has already unlocked and reported the failure; returning skips Finish while the
    // selection and run scopes still end.
    if (!OpenPort()) return;
    if (WriteItems(items, texts.notSetUp)) {
        // ReadAfterSet is raised only around readBack, so the nested RunRead skips its own Lock
        // and Finish and this Finish reports both; a cancelled write skips readBack but still
        // finishes.
        ReadAfterSet = true;
        readBack();
        ReadAfterSet = false;
    }
    Finish(texts.completed, run);
}

void SettingsPage::RunRead(const SequenceTexts& texts, bool anyTicked, bool channelAvailable,
                           const std::function<void()>& readBlocks) {
    if (!anyTicked || !ChannelChosen(channelAvailable)) return;
    const RunSelection selection(*this);
    // A Set's read-back is part of the Set's run, whose scope records its failures too.
    const CommRunScope run;
    if (!ReadAfterSet) Lock(texts.started);
    // The port failure of a Read, read-back included, goes to the main window's status line with
    // the critical icon, whatever status_ is.
    if (!OpenPortReporting(MainStatusLine, dialogs::vbCritical)) return;
    readBlocks();
    if (!ReadAfterSet) Finish(texts.completed, run);
}

int SettingsPage::Selected() const {
    // During a run the snapshot wins; between runs the live selector answers, or 0 when the page
    // gave none.
    if (runSelection_) return *runSelection_;
    return selector_ ? selector_() : 0;
}

void SettingsPage::RunStore() {
    // There is no RunSelection and no tick or channel check; the cursor goes off before the
    // failure box, and Finish then shows the failed text in place of the completed one.
    const CommRunScope run;
    Lock(kStringStoreStarted);
    const bool stored = SaveDeviceParams();
    windowing::SetWaitCursor(false);
    if (!stored) dialogs::MsgBox(LoadResString(kStringStoreFailed), dialogs::vbCritical, kProductName);
    Finish(stored ? kStringStoreCompleted : kStringStoreFailed, run);
}

}  // namespace settings_page
