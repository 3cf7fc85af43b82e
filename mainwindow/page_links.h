#pragma once
// How the main window reaches the pages: each page button's link to its page, and the pages
// whose values go into a parameter file. A page enters itself in these lists; a button
// without a page does nothing.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

struct PageLink {
    bool toggling = true;               // false: a monitoring page that stays open behind others
    std::function<void()> setCaptions;  // the page's caption procedure (creates it on first touch)
    std::function<QWidget*()> page;     // the page's default instance
    std::function<bool()> isLoaded;
};

// Page links by the name of their button ("Command1" ...).
QHash<QString, PageLink>& PageLinks();

// A page whose fields are kept in the saved page values.
struct SavedValuesPage {
    QString formName;                   // "Form10", "Form2" ...
    std::function<void()> putAside;     // Taihi_FormN; creates the page when it is not loaded
    std::function<void()> closeOrHide;  // a settings page closes, a monitoring page hides
    std::function<void()> restore;      // SetteiHannei of a loaded page; empty when it has none
};

// In the order the saved values are brought up to date.
QList<SavedValuesPage>& SavedValuesPages();

// Brings every page's saved values up to date, closing the settings pages and hiding the
// monitoring pages.
void Taihi_AllForms();

// The loaded pages show the saved values again.
void SetteiHannei_AllForms();
