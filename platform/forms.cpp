#include "platform/forms.h"

namespace forms {
namespace {
struct Entry {
    QWidget* form;
    std::function<bool()> unload;
};
QList<Entry>& Registry() {
    static QList<Entry> registry;
    return registry;
}
}  // namespace

QList<QWidget*> LoadedForms() {
    QList<QWidget*> list;
    for (const Entry& e : Registry()) list << e.form;
    return list;
}

bool Unload(QWidget* form) {
    for (const Entry& e : Registry())
        if (e.form == form) return e.unload();
    return true;
}

void Register(QWidget* form, std::function<bool()> unload) {
    Registry().append({form, std::move(unload)});
}

void Deregister(QWidget* form) {
    Registry().removeIf([form](const Entry& e) { return e.form == form; });
}

}  // namespace forms
