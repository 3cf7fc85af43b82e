#include "mainwindow/page_links.h"

#include "pages/installation/form10.h"
#include "pages/installation/installation_captions.h"
#include "pages/transit_time/form11.h"
#include "pages/transit_time/transit_time_captions.h"
#include "platform/forms.h"

QHash<QString, PageLink>& PageLinks() {
    static QHash<QString, PageLink> links{
        {QStringLiteral("Command1"),
         {true, C01_SECHI_FrmInit, [] { return static_cast<QWidget*>(Form10::instance()); }, Form10::isLoaded}},
        {QStringLiteral("Command9"),
         {false, C09_DENPAN_FrmInit, [] { return static_cast<QWidget*>(Form11::instance()); }, Form11::isLoaded}},
    };
    return links;
}

// A monitoring page is hidden, not closed, while a parameter file is written.
static void HideForm11() {
    QWidget* page = Form11::instance();
    (page->parentWidget() ? page->parentWidget() : page)->hide();
}

QList<SavedValuesPage>& SavedValuesPages() {
    static QList<SavedValuesPage> pages{
        {QStringLiteral("Form10"), [] { Form10::instance()->Taihi_Form10(); }, [] { Form10::unload(); },
         [] { Form10::instance()->SetteiHannei(); }},
        {QStringLiteral("Form11"), [] { Form11::instance()->Taihi_Form11(); }, HideForm11,
         [] { Form11::instance()->SetteiHannei(); }},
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
