#pragma once
// What every settings page shares: the tick-all box and the item tests, the numeric check of
// value boxes, the unit-caption rule, list codes from the instrument or from saved values,
// the activation with its model query, the deactivation and the closing, and the Set, Read
// and store sequences with their input lock, status texts, set-failure question and the first
// communication failure of a run. Requests go through core/requests.h.
//
// A page derives from forms::ActivePage (the main window tells it when it becomes or stops
// being the active child window), owns one SettingsPage helper and describes its writes as
// SetItems.

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/link.h"

class QCheckBox;
class QComboBox;
class QLabel;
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
    QByteArray data;  // two bytes a word, most significant first
};

// One item of a Set, in the page's write order: the caption named by the set-failure question
// (a string id) and the function that decides the write when the item's turn comes.
struct SetItem {
    int captionId;
    std::function<ItemWrite()> build;
};

// The status texts (string ids) of a page's sequence.
struct SequenceTexts {
    int started;
    int completed;
};

class SettingsPage {
public:
    // `page` is the page's window, `button` its page button in the main window ("Command1").
    SettingsPage(QWidget* page, const char* buttonName);

    // --- Items -------------------------------------------------------------------------------
    // True at the first box that is ticked and enabled (its own setting, whatever its tab).
    static bool AnyTicked(const QList<QCheckBox*>& items);
    // Ticks or unticks every box in order; each box's handler runs where its state changes.
    static void TickAll(const QList<QCheckBox*>& items, bool ticked);
    // The widget a page builds its controls on: it fills the page and scrolls inside it, so
    // that every control stays reachable when the page's frame is smaller than the controls
    // need (a small screen).
    static QWidget* ScrollingBody(QWidget* page);
    // The program's plain font with every property set, so a control inside a bold frame does
    // not take the frame's bold over.
    static QFont PlainFont();

    // The numeric check of a value box: a text that is not a number is selected, the message
    // "Any data other than a number is not allowed" is shown and the focus goes back. Answers
    // whether the text passed (the empty text passes).
    static bool CheckNumber(QLineEdit* box);
    // Runs `handler` when the box loses the focus to another control of the program; not
    // while the page unloads.
    void OnLostFocus(QLineEdit* box, std::function<void()> handler);
    // The greatest number of characters the user can type into the box; a longer text that
    // the program puts in is shown whole.
    static void LimitTyping(QLineEdit* box, int length);

    // The unit-caption rule: an empty saved caption leaves the label, "0" shows
    // "[" unitName "]", any other text is the caption itself.
    static void ApplySavedCaption(QLabel* label, const QString& saved, const QString& unitName);
    // "[" name "]"; the name of `index` in `names`, empty when the table has no such entry.
    static QString Bracketed(const QStringList& names, qsizetype index);

    // A list choice from the instrument or a saved value; a code outside the list shows no
    // choice.
    static void SelectCode(QComboBox* list, qint64 code);
    // A saved list value: empty or not a whole number shows no choice.
    static void RestoreListChoice(QComboBox* list, const QString& saved);
    static QString ListChoiceText(const QComboBox* list);

    // --- Activation, deactivation, closing ---------------------------------------------------
    // No sequence runs and no measurement or acquisition.
    bool IsIdle() const;
    static void SetEnabled(const QList<QWidget*>& controls, bool enabled);
    // GetModelType with user input locked and the hourglass showing.
    qint32 QueryModel();
    // Hides the page's frame and gives its page button the normal colour.
    void Deactivate();
    // An unloaded page's frame goes with it.
    void CloseFrame();
    // Refused while a sequence runs; otherwise the button's normal colour and `putAside`.
    void Unload(bool& cancel, const std::function<void()>& putAside);

    // --- Sequences ---------------------------------------------------------------------------
    // "Please choose CH correctly." when the chosen channel is not available.
    static bool ChannelChosen(bool available);
    // Locks input, shows the hourglass and the start text.
    void Lock(int startedText);
    // Opens the port; on failure the message, unlock and status text, and false.
    bool OpenPort();
    // Unlocks input, restores the pointer and shows the completion text with the first
    // communication failure of `run` (the last exchange's CommError when none failed).
    void Finish(int completedText, const CommRunScope& run);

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

    bool ReadAfterSet = false;  // a Read runs as a Set's read-back

private:
    bool AskToContinue(int captionId);
    bool WriteItems(const QList<SetItem>& items);

    QWidget* page_;
    QString buttonName_;
    bool unloading_ = false;  // the page is going: its boxes lose the focus to no other control
};

}  // namespace settings_page
