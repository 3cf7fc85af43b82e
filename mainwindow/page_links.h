#pragma once
// How the main window reaches the pages: each page button's link to its page, and the pages'
// put-aside procedures that the File menu and the closing run. A page enters itself in the
// lists of page_links.cpp; a button without a page does nothing.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

struct PageLink {
    bool toggling = true;                  // false: a monitoring page that stays open behind others
    std::function<void()> setCaptions;     // the page's caption procedure (creates it on first touch)
    std::function<QWidget*()> page;        // the page's default instance
    std::function<bool()> isLoaded;
};

// Page links by the name of their button ("Command1" ...).
QHash<QString, PageLink>& PageLinks();

// Each page's put-aside procedure: copies its fields into the saved page values.
QList<std::function<void()>>& PutAsideProcedures();

// Brings every page's saved values up to date.
void Taihi_AllForms();
