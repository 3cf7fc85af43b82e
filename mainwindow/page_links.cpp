#include "mainwindow/page_links.h"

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

QHash<QString, PageLink>& PageLinks() {
    static QHash<QString, PageLink> links{
        {QStringLiteral("Command1"),
         {true, C01_SECHI_FrmInit, [] { return static_cast<QWidget*>(Form10::instance()); }, Form10::isLoaded}},
        {QStringLiteral("Command2"),
         {true, C02_RANGE_FrmInit, [] { return static_cast<QWidget*>(Form2::instance()); }, Form2::isLoaded}},
        {QStringLiteral("Command3"),
         {true, C03_SEKISAN_FrmInit, [] { return static_cast<QWidget*>(Form3::instance()); }, Form3::isLoaded}},
        {QStringLiteral("Command4"),
         {true, C04_HYOJI_FrmInit, [] { return static_cast<QWidget*>(Form5::instance()); }, Form5::isLoaded}},
        {QStringLiteral("Command5"),
         {true, C05_STATUS_FrmInit, [] { return static_cast<QWidget*>(Form4::instance()); }, Form4::isLoaded}},
        {QStringLiteral("Command6"),
         {true, C06_SYSTEM_FrmInit, [] { return static_cast<QWidget*>(Form6::instance()); }, Form6::isLoaded}},
        {QStringLiteral("Command7"),
         {false, C07_KEISOKU_FrmInit, [] { return static_cast<QWidget*>(Form9::instance()); }, Form9::isLoaded}},
        {QStringLiteral("Command9"),
         {false, C09_DENPAN_FrmInit, [] { return static_cast<QWidget*>(Form11::instance()); }, Form11::isLoaded}},
        {QStringLiteral("Command10"),
         {true, C10_RAS_FrmInit, [] { return static_cast<QWidget*>(Form8::instance()); }, Form8::isLoaded}},
        {QStringLiteral("Command11"),
         {true, C11_MENTE_FrmInit, [] { return static_cast<QWidget*>(Form7::instance()); }, Form7::isLoaded}},
        {QStringLiteral("Command14"),
         {false, C08_PV_FrmInit, [] { return static_cast<QWidget*>(Form12::instance()); }, Form12::isLoaded}},
    };
    return links;
}

namespace {

// The monitoring pages are only hidden while a parameter file is written: their runs go on.
void HideMonitoringPage(QWidget* page) {
    (page->parentWidget() ? page->parentWidget() : page)->hide();
}

}  // namespace

QList<SavedValuesPage>& SavedValuesPages() {
    static QList<SavedValuesPage> pages{
        {QStringLiteral("Form10"), [] { Form10::instance()->Taihi_Form10(); }, [] { Form10::unload(); },
         [] { Form10::instance()->SetteiHannei(); }},
        {QStringLiteral("Form2"), [] { Form2::instance()->Taihi_Form2(); }, [] { Form2::unload(); },
         [] { Form2::instance()->SetteiHannei(); }},
        {QStringLiteral("Form3"), [] { Form3::instance()->Taihi_Form3(); }, [] { Form3::unload(); },
         [] { Form3::instance()->SetteiHannei(); }},
        {QStringLiteral("Form4"), [] { Form4::instance()->Taihi_Form4(); }, [] { Form4::unload(); },
         [] { Form4::instance()->SetteiHannei(); }},
        {QStringLiteral("Form5"), [] { Form5::instance()->Taihi_Form5(); }, [] { Form5::unload(); },
         [] { Form5::instance()->SetteiHannei(); }},
        {QStringLiteral("Form6"), [] { Form6::instance()->Taihi_Form6(); }, [] { Form6::unload(); },
         [] { Form6::instance()->SetteiHannei(); }},
        {QStringLiteral("Form9"),
         [] { Form9::instance()->Taihi_Form9(); },
         [] { HideMonitoringPage(Form9::instance()); },
         {}},
        {QStringLiteral("Form11"), [] { Form11::instance()->Taihi_Form11(); },
         [] { HideMonitoringPage(Form11::instance()); }, [] { Form11::instance()->SetteiHannei(); }},
    };
    return pages;
}

void Taihi_AllForms() {
    for (const SavedValuesPage& page : SavedValuesPages()) {
        page.putAside();
        page.closeOrHide();
    }
}

void SetteiHannei_AllForms() {
    for (QWidget* form : forms::LoadedForms()) {
        for (const SavedValuesPage& page : SavedValuesPages()) {
            if (page.formName == form->objectName() && page.restore) page.restore();
        }
    }
}
