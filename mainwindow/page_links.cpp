#include "mainwindow/page_links.h"

#include "pages/installation/form10.h"
#include "pages/installation/installation_captions.h"
#include "pages/maintenance/form7.h"
#include "pages/maintenance/form8.h"
#include "pages/maintenance/maintenance_captions.h"
#include "pages/output/form2.h"
#include "pages/output/range_captions.h"
#include "platform/forms.h"

QHash<QString, PageLink>& PageLinks() {
    static QHash<QString, PageLink> links{
        {QStringLiteral("Command1"),
         {true, C01_SECHI_FrmInit, [] { return static_cast<QWidget*>(Form10::instance()); }, Form10::isLoaded}},
        {QStringLiteral("Command2"),
         {true, C02_RANGE_FrmInit, [] { return static_cast<QWidget*>(Form2::instance()); }, Form2::isLoaded}},
        {QStringLiteral("Command10"),
         {true, C10_RAS_FrmInit, [] { return static_cast<QWidget*>(Form8::instance()); }, Form8::isLoaded}},
        {QStringLiteral("Command11"),
         {true, C11_MENTE_FrmInit, [] { return static_cast<QWidget*>(Form7::instance()); }, Form7::isLoaded}},
    };
    return links;
}

QList<SavedValuesPage>& SavedValuesPages() {
    static QList<SavedValuesPage> pages{
        {QStringLiteral("Form10"), [] { Form10::instance()->Taihi_Form10(); }, [] { Form10::unload(); },
         [] { Form10::instance()->SetteiHannei(); }},
        {QStringLiteral("Form2"), [] { Form2::instance()->Taihi_Form2(); }, [] { Form2::unload(); },
         [] { Form2::instance()->SetteiHannei(); }},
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
