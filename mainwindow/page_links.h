#pragma once
// The page table: every page button of the main window with its place, its caption, the page
// behind it and that page's saved values, one row a page. The main window builds its button
// bar from it and the start screen dresses the buttons from it. End is the main window's own
// button, not a page's.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <span>

class MDIForm1;
class QPushButton;

struct PageLink {
    bool toggling = true;               // false: a monitoring page that stays open behind others
    std::function<void()> setCaptions;  // the page's captions procedure (creates it on first touch)
    std::function<QWidget*()> page;     // the page's default instance
    std::function<bool()> isLoaded;
};

// A page whose fields are kept in the saved page values.
struct SavedValuesPage {
    QString formName;                   // "Form10", "Form2" ...
    std::function<void()> putAside;     // Taihi_FormN; creates the page when it is not loaded
    std::function<void()> closeOrHide;  // a settings page closes, a monitoring page hides
    std::function<void()> restore;      // SetteiHannei of a loaded page; empty when it has none
};

struct PageButtonRow {
    QPushButton* MDIForm1::*button;  // the main window's member that holds the button
    const char* name;                // the button's object name
    int captionId;                   // string id of its caption
    int column;                      // its place in the bar: column 0 to 5, row 0 (top) or 1
    int row;
    int excOrder;  // where excMDIform looks at it, from 1
    PageLink link;
    bool showNormal = false;  // a monitoring page brought back to its normal size, not shown as it was left
    int savedOrder = 0;       // where its values are put aside, from 1; 0 when it keeps none
    SavedValuesPage saved{};
};

// The rows in the buttons' tab order.
std::span<const PageButtonRow> PageTable();

// The rows that have a place in the order `rank` gives (rank 1 first), in that order.
QList<const PageButtonRow*> PageTableBy(int PageButtonRow::*rank);

// The links the page buttons follow, by button name: the table's, unless a test has put its
// own page behind a button. A button without a link does nothing.
QHash<QString, PageLink>& PageLinks();

// In the order the saved values are brought up to date: the table's, unless a test has put
// its own pages in.
QList<SavedValuesPage>& SavedValuesPages();

// Brings every page's saved values up to date, closing the settings pages and hiding the
// monitoring pages.
void Taihi_AllForms();

// The loaded pages show the saved values again.
void SetteiHannei_AllForms();
