#pragma once
// What every settings page shares: the activation with its model query, the deactivation and
// the closing, and the Set, Read and store sequences with their input lock, status texts,
// set-failure question and the first communication failure of a run. Requests go through
// core/requests.h.
//
// A page derives from forms::ActivePage (the main window tells it when it becomes or stops
// being the active child window), owns one SettingsPage helper and describes its writes as
// SetItems (pages/common/item_model.h builds them from the page's item table).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/input_lock.h"
#include "core/link.h"
#include "platform/dialogs.h"

class QLineEdit;
class QWidget;

namespace settings_page {

// What one item of a Set writes now.
struct ItemWrite {
    enum Kind {
        Skip,     // nothing to write: not ticked, no value, or not available
        Write,    // `data` goes to the holding registers at `address`
        Refused,  // the value does not fit its register: a failed item, nothing sent
    };
    Kind kind = Skip;
    int address = 0;
    QByteArray data;       // two bytes a word, most significant first
    bool oneWord = false;  // written with function 06 (one word, its echo compared), else 16
};

// One item of a Set, in the page's write order: the caption named by the set-failure question
// (a string id) and the function that decides the write when the item's turn comes. An item
// whose write depends on no earlier step of the Set is decided when the Set starts
// (DecidedItem), so that a control changed while the Set waits for a reply changes the next
// Set, never the rest of this one.
struct SetItem {
    int captionId;
    std::function<ItemWrite()> build;
    QString caption = {};  // the caption text itself, where it is made of several texts
    // The whole text before the not-set-up words, blanks included, where the page gives it
    // (in place of the caption and a blank).
    QString prompt = {};
};

// An item whose write was decided when the Set started.
SetItem DecidedItem(int captionId, const ItemWrite& write);

// The status texts (string ids) of a page's sequence, and the words of its set-failure question
// between the item's caption and "Does it continue?".
struct SequenceTexts {
    int started;
    int completed;
    int notSetUp = 3930;  // ":Data has not been set up"
};

// Where a page's sequence texts go: the date and time, a blank and the message.
using StatusLine = std::function<void(const QString&)>;

// The option a page's sequences work on: its channel or its output.
using Selector = std::function<int()>;

class SettingsPage {
public:
    // `page` is the page's window, `button` its page button in the main window ("Command1"),
    // `selector` answers the option the page's user has chosen, where the page has one.
    SettingsPage(QWidget* page, const char* buttonName, Selector selector = {});

    // A page with a status line of its own shows its sequence texts there; a Read's port
    // failure still goes to the main window's status line.
    void SetStatusLine(StatusLine line);

    // --- Items ---------------------------------------------------------------------------------
    // controls::OnLostFocus, but not while the page unloads: the focus that leaves a box then
    // goes to no other control of the page.
    void OnLostFocus(QLineEdit* box, std::function<void()> handler);

    // --- Activation, deactivation, closing ---------------------------------------------------
    // No sequence runs and no measurement or acquisition.
    bool IsIdle() const;
    static void SetEnabled(const QList<QWidget*>& controls, bool enabled);
    // An activation's first step: the page's sequence controls enabled while IsIdle holds and
    // disabled otherwise; answers IsIdle.
    bool EnableWhenIdle(const QList<QWidget*>& controls) const;
    // GetModelType with user input locked and the hourglass showing.
    qint32 QueryModel();
    // The model query of a page's load: asked only while idle, since a run or a sequence holds
    // the link and the input lock otherwise; then the model stays `known`.
    qint32 QueryModelWhenIdle(qint32 known);
    // Hides the page's frame and gives its page button the normal colour.
    void Deactivate();
    // An unloaded page's frame goes with it.
    void CloseFrame();
    // Refused while a sequence runs; otherwise the button's normal colour and `putAside`.
    void Unload(bool& cancel, const std::function<void()>& putAside);

    // --- Sequences ---------------------------------------------------------------------------
    // "Please choose CH correctly." when the chosen channel is not available.
    static bool ChannelChosen(bool available);
    // Locks input (once a run, however often it is called), shows the hourglass and the start
    // text.
    void Lock(int startedText);
    // Ends the lock Lock took, if any; the pointer and the status line stay.
    void Unlock();
    // Opens the port; on failure the message (critical icon unless `style` says otherwise),
    // unlock and status text, and false.
    bool OpenPort(int style = dialogs::vbCritical);
    // Unlocks input, restores the pointer and shows the completion text with the first
    // communication failure of `run` (the last exchange's CommError when none failed).
    void Finish(int completedText, const CommRunScope& run);
    // The same with the page's own account of the run's failures (empty when none failed).
    void FinishWith(int completedText, const QString& failures);
    // A failure for the completion text besides the run's first one (a page that goes on after
    // a failed block names every failure); Lock starts a fresh list.
    void NoteFailure(const QString& failure);
    // The completion text names an item whose value read cannot be shown (a code its list has
    // no entry for, a number that is no finite number): "<caption>: The data is outside of the range".
    void NoteOutOfRange(const QString& caption);

    // The Set sequence: nothing unless `anyTicked`; the channel check (a page without channels
    // passes true); lock, port, the items in order with the set-failure question (Cancel ends
    // the run without read-back), then `readBack` with ReadAfterSet raised, and the completion
    // text.
    void RunSet(const SequenceTexts& texts, bool anyTicked, bool channelAvailable, const QList<SetItem>& items,
                const std::function<void()>& readBack);
    // The Read sequence: nothing unless `anyTicked`; the channel check; lock and start text
    // unless it is a Set's read-back; port; `readBlocks`; unlock and completion text unless it
    // is a Set's read-back.
    void RunRead(const SequenceTexts& texts, bool anyTicked, bool channelAvailable,
                 const std::function<void()>& readBlocks);
    // The store command with its texts.
    void RunStore();

    // The option of the running sequence, taken once when it started (a Set's read-back keeps
    // the Set's): an option clicked while the sequence waits for a reply changes the next
    // run, never the rest of this one. Between runs, the option chosen now; 0 without a selector.
    int Selected() const;

    bool ReadAfterSet = false;  // a Read runs as a Set's read-back

private:
    class RunSelection;

    bool AskToContinue(const SetItem& item, int notSetUpText);
    bool WriteItems(const QList<SetItem>& items, int notSetUpText);
    bool OpenPortReporting(const StatusLine& line, int style);
    static bool Written(const ItemWrite& write);

    QWidget* page_;
    QString buttonName_;
    std::optional<InputLock> lock_;  // held from Lock to the end of the run
    Selector selector_;
    std::optional<int> runSelection_;  // while a sequence runs
    QStringList notedFailures_;
    StatusLine status_;
    bool unloading_ = false;  // the page is going: its boxes lose the focus to no other control
};

}  // namespace settings_page
