#include "mainwindow/page_links.h"

QHash<QString, PageLink>& PageLinks() {
    static QHash<QString, PageLink> links;
    return links;
}

QList<std::function<void()>>& PutAsideProcedures() {
    static QList<std::function<void()>> procedures;
    return procedures;
}

void Taihi_AllForms() {
    for (const auto& putAside : PutAsideProcedures()) putAside();
}
