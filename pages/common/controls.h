#pragma once
// The small control helpers every settings page uses: named controls and control arrays, the
// page fonts, the command buttons' captions, list filling and list choices, the numeric check
// and typing limit of value boxes, the lost-focus handler, tick-all, and the unit-caption rule.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {

// ---- Names ---------------------------------------------------------------------------------
// A new control whose object name is `name`, as tests and the item tables find it.
template <class Control>
Control* Named(QWidget* parent, const QString& name) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    return control;
}
// The object name of element `index` of a control array: "Frame8(3)".
QString ArrayName(const char* name, int index);
template <class Control, std::size_t N>
void NameArray(std::array<Control*, N>& controls, const char* name, QWidget* parent) {
    for (std::size_t i = 0; i < N; ++i) controls[i] = Named<Control>(parent, ArrayName(name, int(i)));
}

// ---- Layout and fonts ------------------------------------------------------------------------
// The widget a page builds its controls on: it fills the page and scrolls inside it, so that
// every control stays reachable when the page's frame is smaller than the controls need (a
// small screen).
QWidget* ScrollingBody(QWidget* page);
// A tab's command buttons in a row at its right edge.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
// Every property of these fonts is set, so that a control inside a bold frame does not take
// the frame's bold over.
QFont PlainFont();    // the program's plain font
QFont HeadingFont();  // tabs, frames, command buttons: the interface font, 12 points, bold
QFont ItemFont();     // the installation page's item check boxes: the default face, 12 points
QFont ListFont();     // lists, value boxes, the other pages' item captions: the interface font, 12 points
QFont UnitFont();     // unit labels: the interface font, 8 points

// ---- Command buttons -----------------------------------------------------------------------
// The captions of a page's Save, Read and Setting buttons, in the heading font.
void ShowCommandCaptions(QAbstractButton* save, QAbstractButton* read, QAbstractButton* setting);

// ---- Lists ----------------------------------------------------------------------------------
// Fills a list with `entries`, no choice, disabled. Filling is no choice of the user's: the
// list's rule does not run.
void FillList(QComboBox* list, const QStringList& entries);
// A list choice from the instrument or a saved value; a code outside the list shows no choice.
void SelectCode(QComboBox* list, qint64 code);
// The position a saved list value names in a list of `count` entries: nothing for a text that
// is no whole number from 0 to count - 1, whatever its size.
std::optional<int> SavedListPosition(const QString& saved, int count);
// A saved list value: a text that names no position of the list shows no choice.
void RestoreListChoice(QComboBox* list, const QString& saved);
// The saved form of a list choice: its index as text, "-1" for none.
QString ListChoiceText(const QComboBox* list);

// ---- Value boxes ----------------------------------------------------------------------------
// The numeric check of a value box: a text that is not a number is selected, the message
// "Any data other than a number is not allowed" is shown and the focus goes back. Answers
// whether the text passed (the empty text passes).
bool CheckNumber(QLineEdit* box);
// Runs `handler` when the box loses the focus to another control of the program; a focus
// change between windows (a message box, another program) is no lost focus.
void OnLostFocus(QLineEdit* box, std::function<void()> handler);
// The greatest number of characters the user can type into the box; a longer text that the
// program puts in is shown whole.
void LimitTyping(QLineEdit* box, int length);

// ---- Items ------------------------------------------------------------------------------------
// True at the first box that is ticked and enabled (its own setting, whatever its tab).
bool AnyTicked(const QList<QCheckBox*>& items);
// Ticks or unticks every box in order; each box's handler runs where its state changes.
void TickAll(const QList<QCheckBox*>& items, bool ticked);

// ---- Unit captions -----------------------------------------------------------------------------
// "[" name "]"; the name of `index` in `names`, empty when the table has no such entry.
QString Bracketed(const QStringList& names, qsizetype index);
// The unit-caption rule at activation: an empty saved caption leaves the label, "0" shows the
// caption rebuilt from the current unit, any other text is the caption itself.
void ApplySavedCaption(QLabel* label, const QString& saved, const QString& rebuilt);

}  // namespace controls
