/*
 * Holds the one table of page buttons and derives from it the lookups the rest of the program
 * uses: the links by button name and the saved-values handlers in their own order. Small templates
 * bind a page class's instance, load check, unload and member steps into std::functions, so no row
 * holds a widget. PageLinks and SavedValuesPages are built from the table on their first call and
 * returned by reference, so an entry can be replaced afterwards. Taihi_AllForms and
 * SetteiHannei_AllForms walk the saved-values list to put the pages' values aside and later show
 * them again.
 */
#include "mainwindow/page_links.h"

#include <algorithm>

#include "mainwindow/main_window.h"
#include "pages/display_system/display_captions.h"
#include "pages/display_system/display_page.h"
#include "pages/display_system/system_captions.h"
#include "pages/display_system/system_page.h"
#include "pages/installation/installation_captions.h"
#include "pages/installation/installation_page.h"
#include "pages/maintenance/error_status_page.h"
#include "pages/maintenance/maintenance_captions.h"
#include "pages/maintenance/maintenance_page.h"
#include "pages/output/range_captions.h"
#include "pages/output/range_page.h"
#include "pages/output/status_output_captions.h"
#include "pages/output/status_output_page.h"
#include "pages/output/totalizer_captions.h"
#include "pages/output/totalizer_page.h"
#include "pages/transit_time/transit_time_captions.h"
#include "pages/transit_time/transit_time_page.h"
#include "pages/trend/measure_captions.h"
#include "pages/trend/measure_page.h"
#include "pages/trend/process_value_page.h"
#include "platform/forms.h"

namespace {

template <class Page>
PageLink LinkTo(bool toggling, void (*setCaptions)()) {
    // page is a lambda that asks Page::instance() each time it runs, so the row never holds a
    // widget; isLoaded is the page's own static function.
    return {.toggling = toggling,
            .setCaptions = setCaptions,
            .page = [] { return static_cast<QWidget*>(Page::instance()); },
            .isLoaded = Page::isLoaded};
}

// A settings page: opens maximised, and its button pressed again hides it.
template <class Page>
PageLink TogglingPage(void (*setCaptions)()) {
    return LinkTo<Page>(true, setCaptions);
}

// A monitoring page: opens in front of the others and stays open behind them later.
template <class Page>
PageLink MonitoringPage(void (*setCaptions)()) {
    return LinkTo<Page>(false, setCaptions);
}

// Runs one of a page's own steps on its default instance.
template <class Page>
std::function<void()> OnPage(void (Page::*step)()) {
    // The member step is captured by value and applied to Page::instance() only when the function
    // runs.
    return [step] { (Page::instance()->*step)(); };
}

// A settings page is closed once its values are put aside.
template <class Page>
SavedValuesPage SettingsPageValues(void (Page::*putAside)()) {
    // formName is the class name from the meta-object, which SetteiHannei_AllForms compares with
    // each loaded form's object name; a settings page always restores through its SetteiHannei.
    return {.formName = Page::staticMetaObject.className(),
            .putAside = OnPage(putAside),
            .closeOrHide = [] { Page::unload(); },
            .restore = OnPage(&Page::SetteiHannei)};
}

// A monitoring page is only hidden while a parameter file is written: its run goes on.
template <class Page>
void HideMonitoringPage() {
    // Hides the parent widget when the page has one, otherwise the page itself; nothing is
    // unloaded, so the page stays loaded.
    QWidget* page = Page::instance();
    (page->parentWidget() ? page->parentWidget() : page)->hide();
}

template <class Page>
SavedValuesPage MonitoringPageValues(void (Page::*putAside)(), void (Page::*restore)() = nullptr) {
    // restore stays an empty function when none is given, which SetteiHannei_AllForms checks
    // before calling it; of the monitoring rows with saved values only Form11 passes one.
    return {.formName = Page::staticMetaObject.className(),
            .putAside = OnPage(putAside),
            .closeOrHide = HideMonitoringPage<Page>,
            .restore = restore ? OnPage(restore) : std::function<void()>()};
}

}  // namespace

std::span<const PageButtonRow> PageTable() {
    // Built once on the first call. Rows are in tab order; excOrder and savedOrder are separate
    // ranks read through PageTableBy. Command10, Command11 and Command14 have no savedOrder, so
    // they keep 0 and an empty saved and take no part in saving. DISPLAY, for example, sits fourth
    // on the top row but is put aside fifth, after STATUS. Only Command7 sets showNormal.
    static const PageButtonRow kRows[] = {
        {.button = &MDIForm1::Command1,
         .name = "Command1",
         .captionId = 1640,  // PROCESS SETTING
         .column = 0,
         .row = 1,
         .excOrder = 1,
         .link = TogglingPage<Form10>(C01_SECHI_FrmInit),
         .savedOrder = 1,
         .saved = SettingsPageValues(&Form10::Taihi_Form10)},
        {.button = &MDIForm1::Command2,
         .name = "Command2",
         .captionId = 1170,  // RANGE
         .column = 1,
         .row = 1,
         .excOrder = 2,
         .link = TogglingPage<Form2>(C02_RANGE_FrmInit),
         .savedOrder = 2,
         .saved = SettingsPageValues(&Form2::Taihi_Form2)},
        {.button = &MDIForm1::Command3,
         .name = "Command3",
         .captionId = 1610,  // TOTAL
         .column = 2,
         .row = 1,
         .excOrder = 3,
         .link = TogglingPage<Form3>(C03_SEKISAN_FrmInit),
         .savedOrder = 3,
         .saved = SettingsPageValues(&Form3::Taihi_Form3)},
        {.button = &MDIForm1::Command5,
         .name = "Command5",
         .captionId = 720,  // STATUS
         .column = 3,
         .row = 1,
         .excOrder = 5,
         .link = TogglingPage<Form4>(C05_STATUS_FrmInit),
         .savedOrder = 4,
         .saved = SettingsPageValues(&Form4::Taihi_Form4)},
        {.button = &MDIForm1::Command6,
         .name = "Command6",
         .captionId = 650,  // SYSTEM
         .column = 4,
         .row = 1,
         .excOrder = 6,
         .link = TogglingPage<Form6>(C06_SYSTEM_FrmInit),
         .savedOrder = 6,
         .saved = SettingsPageValues(&Form6::Taihi_Form6)},
        {.button = &MDIForm1::Command7,
         .name = "Command7",
         .captionId = 1310,  // MEASURE
         .column = 0,
         .row = 0,
         .excOrder = 7,
         .link = MonitoringPage<Form9>(C07_KEISOKU_FrmInit),
         .showNormal = true,
         .savedOrder = 7,
         .saved = MonitoringPageValues(&Form9::Taihi_Form9)},
        {.button = &MDIForm1::Command9,
         .name = "Command9",
         .captionId = 2000,  // TRANSIT TIME
         .column = 1,
         .row = 0,
         .excOrder = 10,
         .link = MonitoringPage<Form11>(C09_DENPAN_FrmInit),
         .savedOrder = 8,
         .saved = MonitoringPageValues(&Form11::Taihi_Form11, &Form11::SetteiHannei)},
        {.button = &MDIForm1::Command10,
         .name = "Command10",
         .captionId = 460,  // RAS
         .column = 2,
         .row = 0,
         .excOrder = 8,
         .link = TogglingPage<Form8>(C10_RAS_FrmInit)},
        {.button = &MDIForm1::Command4,
         .name = "Command4",
         .captionId = 2120,  // DISPLAY
         .column = 3,
         .row = 0,
         .excOrder = 4,
         .link = TogglingPage<Form5>(C04_HYOJI_FrmInit),
         .savedOrder = 5,
         .saved = SettingsPageValues(&Form5::Taihi_Form5)},
        {.button = &MDIForm1::Command11,
         .name = "Command11",
         .captionId = 1070,  // MAINTENANCE
         .column = 4,
         .row = 0,
         .excOrder = 9,
         .link = TogglingPage<Form7>(C11_MENTE_FrmInit)},
        {.button = &MDIForm1::Command14,
         .name = "Command14",
         .captionId = 1342,  // PV
         .column = 5,
         .row = 0,
         .excOrder = 11,
         .link = MonitoringPage<Form12>(C08_PV_FrmInit)},
    };
    // The span points into this static array, so the row pointers PageTableBy hands out stay valid
    // for the whole run.
    return kRows;
}

QList<const PageButtonRow*> PageTableBy(int PageButtonRow::*rank) {
    QList<const PageButtonRow*> ranked;
    for (const PageButtonRow& row : PageTable()) {
        // A rank of 0 or below leaves the row out; that is how rows with no saved values drop from
        // the saved order.
        if (row.*rank > 0) ranked << &row;
    }
    // Sorted by the rank's value through a projection; by savedOrder the eight rows come out
    // Form10, Form2, Form3, Form4, Form5, Form6, Form9, Form11.
    std::ranges::sort(ranked, {}, [rank](const PageButtonRow* row) { return row->*rank; });
    return ranked;
}

QHash<QString, PageLink>& PageLinks() {
    // Built once on the first call; with two rows of the same name only the later row's link would
    // remain, as QHash::insert replaces.
    static QHash<QString, PageLink> links = [] {
        QHash<QString, PageLink> byName;
        for (const PageButtonRow& row : PageTable()) byName.insert(QLatin1String(row.name), row.link);
        return byName;
    }();
    return links;
}

QList<SavedValuesPage>& SavedValuesPages() {
    // Copies each row's saved entry, so changing this list never touches the table.
    static QList<SavedValuesPage> pages = [] {
        QList<SavedValuesPage> inOrder;
        for (const PageButtonRow* row : PageTableBy(&PageButtonRow::savedOrder)) inOrder << row->saved;
        return inOrder;
    }();
    return pages;
}

void Taihi_AllForms() {
    // Each page is put aside and then closed or hidden before the next one starts, in savedOrder.
    for (const SavedValuesPage& page : SavedValuesPages()) {
        page.putAside();
        page.closeOrHide();
    }
}

void SetteiHannei_AllForms() {
    // The outer loop follows the order forms::LoadedForms gives, so pages are restored in that
    // order, not in savedOrder; a page that is not loaded is skipped, and one without a restore
    // step is left alone.
    for (QWidget* form : forms::LoadedForms()) {
        for (const SavedValuesPage& page : SavedValuesPages()) {
            if (page.formName == form->objectName() && page.restore) page.restore();
        }
    }
}
