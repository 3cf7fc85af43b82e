#include "mainwindow/page_links.h"

#include "platform/forms.h"

QHash<QString, PageLink>& PageLinks() {
    static QHash<QString, PageLink> links;
    return links;
}

QList<SavedValuesPage>& SavedValuesPages() {
    static QList<SavedValuesPage> pages;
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
